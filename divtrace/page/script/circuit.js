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
  // sentence is read once.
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
    if (k >= 0) this.light(box, k, lit);
    return box;
  };

  // The work shown at step k: the work before the first row with the
  // start, the row's, and the work after the last row with the last.
  Stepper.prototype.work = function (k) {
    var m = this.method;
    var w = k > 0 ? this.rowAt(k - 1).circuit : m.circuit_start;
    if (k < this.count || !m.circuit_end || m.circuit_end.lit.length === 0) {
      return w;
    }
    var end = m.circuit_end;
    var lit = w.lit.slice();
    end.lit.forEach(function (part) {
      if (lit.indexOf(part) < 0) lit.push(part);
    });
    return { unit: w.unit.concat(end.unit), shifts: w.shifts + end.shifts,
             lit: lit };
  };

  // The register `key` once step k is done: the field its phase shows of
  // the last row that wrote it, else its start.  `shows`: phase to field.
  Stepper.prototype.held = function (key, shows, k) {
    for (var i = k - 1; i >= 0; --i) {
      var row = this.rowAt(i);
      if (!row) break;
      if (row.phase in shows) return row[shows[row.phase]];
    }
    return key in this.method.start ? this.method.start[key] : 0;
  };

  // The step counter once step k is done: the last step the rows number.
  Stepper.prototype.counted = function (k) {
    for (var i = k - 1; i >= 0; --i) {
      var row = this.rowAt(i);
      if (!row) break;
      if (typeof row.step === "number") return row.step;
    }
    return 0;
  };

  // `box`'s figure at step k, lit when `lit` (a practice's figure stays
  // unlit until its step is answered).
  Stepper.prototype.light = function (box, k, lit) {
    var self = this;
    var svg = box.firstChild;
    var work = lit ? this.work(k) : { unit: [], lit: [] };
    svg.classList.toggle("stepping", work.lit.length > 0);
    Array.prototype.forEach.call(svg.querySelectorAll("[data-part]"),
                                 function (part) {
      var name = part.getAttribute("data-part");
      part.classList.toggle("lit", work.lit.indexOf(name) >= 0);
      var value = part.querySelector("text.value");
      if (!value) return;
      if (name === "counter") {
        value.textContent = "n = " + self.counted(k);
        return;
      }
      var shows = {};
      (part.getAttribute("data-show") || "").split(" ").forEach(function (s) {
        var colon = s.indexOf(":");
        if (colon > 0) shows[s.slice(0, colon)] = s.slice(colon + 1);
      });
      value.textContent = hex(self.held(name.slice(9), shows, k),
                              Number(part.getAttribute("data-width")));
    });
    // The unit says what it does at this step, or all it can do.
    var unit = svg.querySelector("[data-part=unit] text");
    if (!unit.hasAttribute("data-ops")) {
      unit.setAttribute("data-ops", unit.textContent);
    }
    unit.textContent = work.unit.length > 0
        ? work.unit.map(function (op) { return SIGNS[op]; }).join(" ")
        : unit.getAttribute("data-ops");
  };

  // The figure beside the registers, or not (circuit=0 in the address):
  // one choice for every step-through of the page.
  Stepper.prototype.showCircuit = function () {
    if (this.circuit) this.circuit.hidden = !circuitShown;
    this.view.classList.toggle("with-circuit",
                               Boolean(this.circuit) && circuitShown);
    if (this.circuitBox) this.circuitBox.checked = circuitShown;
  };
