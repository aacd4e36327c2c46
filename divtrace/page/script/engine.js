// Drives the page's module: the typed operands written into its memory,
// the division asked for, its parts read back.  Written to run alone: the
// page sends it to its worker as its source (or runs it on its own thread
// where no worker can be made), and the tests run the module through it
// in node, so that they drive the module as the page does.
//
// engine(module) gives run(job): job {id, dividend, divisor (as typed),
// methods (a mask, bit i for the i-th method of the page's boxes), lang
// ("fr" or "en"), width (the textbook's dividers', 2 to 16; 16 when
// absent)} gives {id, read: [how each operand read: 0 a number,
// 1 not a number, 2 too large, 3 not finished], and when both are
// numbers: title, html (the division's outline), json, steps (each
// method's tables)}.

function engine(module) {
  var x = new WebAssembly.Instance(module, {}).exports;
  x._initialize();
  var encoder = new TextEncoder();
  var decoder = new TextDecoder();
  function part(which) {
    var size = x.part_size(which) >>> 0;
    var at = x.part(which) >>> 0;
    return decoder.decode(new Uint8Array(x.memory.buffer, at, size));
  }
  return function (job) {
    [job.dividend, job.divisor].forEach(function (typed, i) {
      var bytes = encoder.encode(typed);
      var at = x.operand(i, bytes.length) >>> 0;
      new Uint8Array(x.memory.buffer, at, bytes.length).set(bytes);
    });
    var read = x.divide(job.methods, job.lang === "en" ? 1 : 0,
                        job.width === undefined ? 16 : job.width);
    var answer = { id: job.id, read: [read & 3, (read >> 2) & 3] };
    if (answer.read[0] === 0 && answer.read[1] === 0) {
      answer.title = part(0);
      answer.html = part(1);
      answer.json = part(2);
      answer.steps = [];
      for (var i = 3; i < x.parts(); ++i) answer.steps.push(part(i));
    }
    return answer;
  };
}
