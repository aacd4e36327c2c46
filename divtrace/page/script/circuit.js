// A method's circuit in its step-through, lit at each step: the parts the
// step used (from the row's "circuit", which the trace's own observers
// wrote, so that the figure cannot say other than the costs), the values
// its registers hold, the unit's operations and the step counter.  The
// figure itself is the writer's, drawn before the method's tables.

  var circuitShown = true;

  var SIGNS = { subtract: "\u2212", add: "+", compare: "cmp", negate: "neg",
                multiply: "\u00d7" };

  // The writer's figure, copied into a box of the step-through's (the one
  // before the tables stays unlit, for print and for a page without
  // script), drawn at step k when k is 0 or more.  Its text alternative is
  // the step's sentence, the caption of the figure it is put in: the
  // drawing itself is hidden from assistive technologies, so that the
  // sentence is read once.  What each part shows is read from the figure
  // once, here, not at every step.
  Stepper.prototype.figure = function (k, lit) {
    var source = this.section &&
        this.section.querySelector(".circuit-figure svg.circuit");
    if (!source) return null;
    var svg = source.cloneNode(true);
    svg.removeAttribute("role");
    svg.removeAttribute("aria-label");
    svg.setAttribute("aria-hidden", "true");
    svg.setAttribute("focusable", "false");
    var box = make("div", "circuit-box");
    box.appendChild(svg);
    var unit = svg.querySelector("[data-part=unit] text");
    box.divFigure = {
      svg: svg,
      unit: unit,
      ops: unit.textContent,
      parts: Array.prototype.map.call(
          svg.querySelectorAll("[data-part]"), function (part) {
            // A register's row field for each phase that writes it.
            var shows = {};
            (part.getAttribute("data-show") || "").split(" ").forEach(
                function (s) {
                  var colon = s.indexOf(":");
                  if (colon > 0) shows[s.slice(0, colon)] = s.slice(colon + 1);
                });
            return { node: part, name: part.getAttribute("data-part"),
                     value: part.querySelector("text.value"), shows: shows,
                     width: Number(part.getAttribute("data-width")) };
          })
    };
    if (k >= 0) this.light(box, k, lit);
    return box;
  };

  // The work shown at step k: the work before the first row with the
  // start, the row's, and the work after the last row with the last.
  Stepper.prototype.work = function (k) {
    var m = this.method;
    var w = k > 0 ? this.rowAt(k - 1).circuit : m.circuit_start;
    if (k < this.count || m.circuit_end.lit.length === 0) return w;
    var lit = w.lit.slice();
    m.circuit_end.lit.forEach(function (part) {
      if (lit.indexOf(part) < 0) lit.push(part);
    });
    return { unit: w.unit.concat(m.circuit_end.unit), lit: lit };
  };

  // The last row before step k is done for which `test` holds, or null.
  Stepper.prototype.lastRow = function (k, test) {
    for (var i = k - 1; i >= 0; --i) {
      var row = this.rowAt(i);
      if (!row) break;
      if (test(row)) return row;
    }
    return null;
  };

  // `box`'s figure at step k, lit when `lit` (a practice's figure stays
  // unlit until its step is answered): each register the field its phase
  // shows of the last row that wrote it, else its start; the counter the
  // last step the rows number.
  Stepper.prototype.light = function (box, k, lit) {
    var self = this;
    var figure = box.divFigure;
    var work = lit ? this.work(k) : { unit: [], lit: [] };
    figure.svg.classList.toggle("stepping", work.lit.length > 0);
    figure.parts.forEach(function (part) {
      part.node.classList.toggle("lit", work.lit.indexOf(part.name) >= 0);
      if (!part.value) return;
      if (part.name === "counter") {
        var numbered = self.lastRow(k, function (row) {
          return typeof row.step === "number";
        });
        part.value.textContent = "n = " + (numbered ? numbered.step : 0);
        return;
      }
      var key = part.name.slice("register-".length);
      var wrote = self.lastRow(k, function (row) {
        return row.phase in part.shows;
      });
      part.value.textContent = hex(
          wrote ? wrote[part.shows[wrote.phase]]
                : key in self.method.start ? self.method.start[key] : 0,
          part.width);
    });
    // The unit says what it does at this step, or all it can do.
    figure.unit.textContent = work.unit.length > 0
        ? work.unit.map(function (op) { return SIGNS[op]; }).join(" ")
        : figure.ops;
  };

  // The figure beside the registers, or not (circuit=0 in the address):
  // one choice for every step-through of the page.
  Stepper.prototype.showCircuit = function () {
    if (this.circuit) this.circuit.hidden = !circuitShown;
    this.view.classList.toggle("with-circuit",
                               Boolean(this.circuit) && circuitShown);
    if (this.circuitBox) this.circuitBox.checked = circuitShown;
  };
