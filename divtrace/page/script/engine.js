// Drives the page's module: the typed operands written into its memory,
// the division asked for, its parts read back.  Written to run alone: the
// page runs it on its own thread and sends it to its worker as its source,
// and the tests run the module through it in node, so that they drive the
// module as the page does.
//
// engine(module) gives {run, rows, piece, tables}.  run(job): job {id,
// dividend, divisor (as typed), methods (a mask, bit i for the i-th method
// of the page's boxes), lang ("fr" or "en"), width (the textbook's
// dividers', 2 to 16; 16 when absent), most (the most subtractions divsub
// may make here, 0 for any)} gives {id, read: [how each operand read: 0 a
// number, 1 not a number, 2 too large, 3 not finished], and when both are
// numbers: either tooLong (more subtractions than `most`: nothing traced,
// the division before it kept), or title, html (the division's outline),
// json (its document, a method of more than CUT_ROWS rows cut: no steps,
// but "cut": {rows, phases}; written when first read, while the division
// is held), cut (whether one was)}.
//
// The division stays in the module until the next one traced: rows(id, i,
// from, count) gives rows [from, from + count) of its i-th method, parsed;
// piece(id) the next piece of its whole document, "" once it is whole;
// tables(id) each method's tables, as HTML, written when first asked for
// (drawn a frame after the outline, they are most of its HTML).  All give
// null when `id` is no longer the division held.

function engine(module) {
  // Rows of a method beyond which the document the page draws from leaves
  // them out: a step-through asks for the rows it shows, and the whole
  // document comes after, in pieces.  Above the practice's most steps
  // (reading.js), so that every method practised is whole.
  var CUT_ROWS = 100;
  var PIECE_ROWS = 256;
  var x = new WebAssembly.Instance(module, {}).exports;
  x._initialize();
  var encoder = new TextEncoder();
  var decoder = new TextDecoder();
  var held = null;
  function text(at, size) {
    return decoder.decode(new Uint8Array(x.memory.buffer, at >>> 0,
                                         size >>> 0));
  }
  function part(which) {
    return text(x.part(which), x.part_size(which));
  }
  return {
    run: function (job) {
      [job.dividend, job.divisor].forEach(function (typed, i) {
        var bytes = encoder.encode(typed);
        var at = x.operand(i, bytes.length) >>> 0;
        new Uint8Array(x.memory.buffer, at, bytes.length).set(bytes);
      });
      var read = x.divide(job.methods, job.lang === "en" ? 1 : 0,
                          job.width === undefined ? 16 : job.width,
                          job.most || 0, CUT_ROWS);
      var answer = { id: job.id, read: [read & 3, (read >> 2) & 3] };
      if (answer.read[0] !== 0 || answer.read[1] !== 0) return answer;
      if (read & 16) {
        answer.tooLong = true;
        return answer;
      }
      held = job.id;
      answer.title = part(0);
      answer.html = part(1);
      answer.cut = (read & 32) !== 0;
      // Half the module's work for a small division, which a key drawing
      // no step-through does without; read whole when the worker posts it.
      var json;
      Object.defineProperty(answer, "json", {
        enumerable: true,
        get: function () {
          if (json === undefined && held === answer.id) {
            var size = x.document();
            json = text(x.text(), size);
          }
          return json;
        }
      });
      return answer;
    },
    rows: function (id, which, from, count) {
      if (id !== held) return null;
      var size = x.rows(which, from, count);
      return JSON.parse(text(x.text(), size));
    },
    piece: function (id, rows) {
      if (id !== held) return null;
      var size = x.piece(rows || PIECE_ROWS);
      return text(x.text(), size);
    },
    tables: function (id) {
      if (id !== held) return null;
      var all = [];
      for (var i = 0, n = x.methods(); i < n; ++i) {
        var size = x.tables(i);
        all.push(text(x.text(), size));
      }
      return all;
    }
  };
}
