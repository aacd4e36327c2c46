// The page's script: a calculator around divtrace's step-through.
//
// The division shown comes from the page's module, divtrace's own trace
// compiled to WebAssembly: for the operands typed, the methods ticked and
// the language chosen it writes the title, the division's part of the
// page (notes, summary, the tables of each method) and the JSON document,
// which the script puts in #trace-data and draws each step-through from.
// Nothing of a method is worked out here: what the script adds is which
// bits to mark (those a step changed, and the quotient's), the fields,
// and the page's address.
//
// The module runs in a worker, so that a long trace (divsub's 65,535
// subtractions) never holds up the keys; a division typed while another
// is worked out stops that one, the newest wins.
//
// The page joins module_engine.js, this script and practice.js in one
// function, in strict mode, so that each sees the others' functions.

  var allWords = JSON.parse(document.getElementById("page-words").textContent);
  var pageLang = document.documentElement.lang === "en" ? "en" : "fr";
  var lang = pageLang;
  var words = allWords[lang];
  var trace = null;

  function say(pattern, values) {
    return pattern.replace(/\{(\d)\}/g, function (all, n) {
      return n < values.length ? String(values[n]) : all;
    });
  }

  function hex(value, width) {
    var digits = value.toString(16).toUpperCase();
    while (digits.length < width / 4) digits = "0" + digits;
    return "0x" + digits;
  }

  // Values reach 2^32 - 1: arithmetic, not JavaScript's signed bitwise
  // operators.
  function bitOf(value, bit) {
    return Math.floor(value / Math.pow(2, bit)) % 2;
  }

  function make(tag, className, text) {
    var node = document.createElement(tag);
    if (className) node.className = className;
    if (text !== undefined) node.textContent = text;
    return node;
  }

  // The value a register held before the step wrote it, for the registers
  // a step writes: "register_after" against "register_before" of the same
  // row, "quotient_after" against the row before it (or the start).  Null
  // for what the step only reads, such as the divisor it compares.
  function before(method, index, key) {
    var row = method.steps[index];
    var m = /^(.*)_(after|shifted|compared)$/.exec(key);
    if (!m) return null;
    var base = m[1];
    if ((base + "_before") in row) return row[base + "_before"];
    var previous = method.steps[index - 1];
    if (previous && previous.phase === row.phase && key in previous) {
      return previous[key];
    }
    return base in method.start ? method.start[base] : 0;
  }

  // The bits of a register that hold quotient bits once the row's step is
  // done, as [lowest, highest], or null.  The combined register takes a
  // quotient bit in at bit 0 at every step, under the dividend's bits that
  // are left; divtotal shifts its quotient in at bit 0 too; the other long
  // divisions set each bit at its index, from the top down; divsub's
  // quotient is a count, all of it quotient.
  function quotientBits(method, row, key, width) {
    var n = row.step;
    if (/^register/.test(key)) {
      if (key === "register_before") return n > 1 ? [0, n - 2] : null;
      if (key === "register_shifted") return n > 1 ? [1, n - 1] : null;
      return [0, n - 1];
    }
    if (key !== "quotient_after") return null;
    if (row.phase === "subtract") return [0, width - 1];
    if (method.method === "divtotal") return [0, n - 1];
    return [row.bit, row.bit + n - 1];
  }

  var steppers = [];
  var active = null;

  // Drawn at step k (0: the start state; past the last, the last).
  function Stepper(box, method, summary, k) {
    this.box = box;
    this.method = method;
    this.summary = summary;
    this.count = method.steps.length;
    this.k = -1;
    // Where each phase's closing sentence is said: after its last row, or
    // where it would have begun if it had none.
    this.closing = [];
    var end = 0;
    var self = this;
    Object.keys(method.registers).forEach(function (phase) {
      if (phase === "start") return;
      method.steps.forEach(function (row) {
        if (row.phase === phase) end += 1;
      });
      if (method.after[phase]) {
        self.closing.push({ at: end, text: method.after[phase] });
      }
    });
    this.build();
    this.show(k);
  }

  Stepper.prototype.build = function () {
    var self = this;
    var box = this.box;
    var id = this.method.method;
    box.setAttribute("role", "group");
    box.setAttribute("aria-label",
        say(words.group, [this.method.programs.join(", ")]));

    var controls = make("div", "controls");
    this.buttons = {};
    [["first", "|◀", true], ["previous", "◀", true],
     ["next", "▶", false], ["last", "▶|", false]].forEach(function (control) {
      var button = make("button");
      button.type = "button";
      button.setAttribute("data-go", control[0]);
      var icon = make("span", "icon", control[1]);
      icon.setAttribute("aria-hidden", "true");
      var label = document.createTextNode(words[control[0]]);
      if (control[2]) {
        button.append(icon, " ", label);
      } else {
        button.append(label, " ", icon);
      }
      button.addEventListener("click", function () {
        self.go(control[0]);
      });
      self.buttons[control[0]] = button;
      controls.appendChild(button);
    });

    var where = make("div", "where");
    this.slider = make("input");
    this.slider.type = "range";
    this.slider.id = id + "-step";
    this.slider.min = "0";
    this.slider.max = String(this.count);
    this.slider.step = "1";
    this.slider.value = "0";
    this.slider.addEventListener("input", function () {
      self.show(Number(self.slider.value));
    });
    this.where = make("label");
    this.where.htmlFor = this.slider.id;
    where.append(this.where, this.slider);

    this.name = make("p", "step-name");
    this.registers = make("div", "registers");
    this.says = make("p", "says");
    this.says.setAttribute("aria-live", "polite");
    this.outcome = make("div", "outcome");

    var legend = make("p", "legend");
    legend.setAttribute("aria-hidden", "true");
    [["bit q", words.quotient_bit], ["bit changed", words.changed]]
        .forEach(function (sample) {
          var item = make("span");
          item.append(make("span", sample[0], "1"), sample[1]);
          legend.appendChild(item);
        });
    var keys = make("p", "keys", words.keys);

    var practise = make("p", "practice-start");
    this.practiceButton = make("button", "", words.practice);
    this.practiceButton.type = "button";
    this.practiceButton.addEventListener("click", function () {
      startPractice(self);
    });
    this.practiceNote = make("span", "practice-note");
    this.practiceNote.setAttribute("aria-live", "polite");
    practise.append(this.practiceButton, " ", this.practiceNote);

    box.append(controls, practise, where, this.name, this.registers, this.says,
               this.outcome, legend, keys);
    box.addEventListener("focusin", function () { active = self; });
    box.addEventListener("pointerdown", function () { active = self; });
    this.section = box.closest("section");
    box.hidden = false;
  };

  Stepper.prototype.go = function (where) {
    var to = {
      first: 0,
      previous: this.k - 1,
      next: this.k + 1,
      last: this.count
    }[where];
    this.show(to);
  };

  Stepper.prototype.show = function (k) {
    k = Math.max(0, Math.min(this.count, k));
    this.k = k;
    var method = this.method;
    var row = k > 0 ? method.steps[k - 1] : null;
    var where = say(words.where, [k, this.count]);
    this.where.textContent = where;
    this.slider.value = String(k);
    var name = row ? row.name : words.start;
    this.slider.setAttribute("aria-valuetext", where + ", " + name);
    this.name.textContent = name;
    this.drawRegisters(row ? method.registers[row.phase]
                           : method.registers.start,
                       row || method.start, k);
    this.says.textContent = row ? row.says : words.start_says;
    this.drawOutcome(k);
    this.buttons.first.setAttribute("aria-disabled", String(k === 0));
    this.buttons.previous.setAttribute("aria-disabled", String(k === 0));
    this.buttons.next.setAttribute("aria-disabled", String(k === this.count));
    this.buttons.last.setAttribute("aria-disabled", String(k === this.count));
    this.markRow();
  };

  // The table's row of the step shown.  The tables may come in after the
  // step-through is drawn: they are looked up, and marked, when they do.
  Stepper.prototype.markRow = function () {
    var k = this.k;
    var rows = this.section ? this.section.querySelectorAll("tr[data-step]")
                            : [];
    Array.prototype.forEach.call(rows, function (tr) {
      var current = Number(tr.getAttribute("data-step")) === k;
      tr.classList.toggle("current", current);
      if (current) {
        tr.setAttribute("aria-current", "step");
      } else {
        tr.removeAttribute("aria-current");
      }
    });
  };

  // Into `into`, or the step-through's own registers.
  Stepper.prototype.drawRegisters = function (layout, values, k, into) {
    var method = this.method;
    var row = k > 0 ? method.steps[k - 1] : null;
    var wide = 0;
    layout.forEach(function (reg) { wide = Math.max(wide, reg.width); });
    var rows = [this.ruler(wide)];
    layout.forEach(function (reg) {
      var value = values[reg.key];
      var was = row ? before(method, k - 1, reg.key) : null;
      var q = row ? quotientBits(method, row, reg.key, reg.width) : null;
      var line = make("div", "reg");
      if (/^divisor/.test(reg.key)) line.classList.add("divisor");
      line.setAttribute("data-key", reg.key);
      line.setAttribute("data-value", String(value));
      var bits = make("span", "bits");
      bits.setAttribute("aria-hidden", "true");
      for (var b = wide - 1; b >= 0; --b) {
        var cell = make("span", "bit");
        if (b >= reg.width) {
          cell.classList.add("pad");
        } else {
          var one = bitOf(value, b);
          cell.textContent = String(one);
          cell.setAttribute("data-bit", String(b));
          if (one) cell.classList.add("one");
          if (was !== null && bitOf(was, b) !== one) {
            cell.classList.add("changed");
          }
          if (q && b >= q[0] && b <= q[1]) cell.classList.add("q");
        }
        spaced(cell, b, wide);
        bits.appendChild(cell);
      }
      line.append(make("span", "reg-name", reg.label),
                  make("code", "reg-hex", hex(value, reg.width)), bits);
      rows.push(line);
    });
    into = into || this.registers;
    into.replaceChildren.apply(into, rows);
  };

  // The gaps between nibbles, and the wider one between the halves.
  function spaced(cell, bit, wide) {
    if (bit % 4 === 3 && bit !== wide - 1) {
      cell.classList.add(bit === 15 ? "half" : "nibble");
    }
  }

  // The bit numbers at each end of a half.
  Stepper.prototype.ruler = function (wide) {
    var line = make("div", "reg ruler");
    line.setAttribute("aria-hidden", "true");
    var bits = make("span", "bits");
    for (var b = wide - 1; b >= 0; --b) {
      var shown = b === wide - 1 || b === 0 || b === 15 || b === 16;
      var cell = make("span", "bit", shown ? String(b) : "");
      spaced(cell, b, wide);
      bits.appendChild(cell);
    }
    line.append(make("span"), make("span"), bits);
    return line;
  };

  Stepper.prototype.drawOutcome = function (k) {
    var lines = [];
    this.closing.forEach(function (c) {
      if (c.at === k) lines.push(c.text);
    });
    if (k === this.count) {
      var r = this.method.result;
      var result;
      if (r.quotient === null) {
        result = words.result_none;
      } else if ("word" in r) {
        result = say(words.result_word,
                     [r.quotient, r.remainder, hex(r.word, 32)]);
      } else {
        result = say(words.result_plain, [r.quotient, r.remainder]);
      }
      lines.push(words.result + result);
      var s = this.summary;
      if (s && s.differs) {
        var exact = trace.exact
            ? say(words.exact, [trace.exact.quotient, trace.exact.remainder])
            : "";
        var why = s.why_text.join(words.separator);
        lines.push(exact && why ? exact + " — " + why : exact || why);
      }
    }
    this.outcome.replaceChildren.apply(this.outcome, lines.map(function (t) {
      return make("p", "", t);
    }));
  };

  // The arrow keys move the step-through the reader is at: the one that
  // holds the focus, else the last one used, else the first in view.
  // Home and End only from within one, since the page scrolls with them.
  function inView() {
    for (var i = 0; i < steppers.length; ++i) {
      var r = steppers[i].box.getBoundingClientRect();
      if (r.bottom > 0 && r.top < window.innerHeight) return steppers[i];
    }
    return null;
  }

  document.addEventListener("keydown", function (e) {
    if (e.defaultPrevented || e.altKey || e.ctrlKey || e.metaKey ||
        e.shiftKey) {
      return;
    }
    var target = e.target;
    // The slider moves itself with these keys; a field keeps its own.
    if (target && /^(INPUT|TEXTAREA|SELECT)$/.test(target.tagName)) return;
    var inside = null;
    steppers.forEach(function (s) {
      if (s.box.contains(target)) inside = s;
    });
    var s = inside || active || inView();
    // An exercise is worked with its fields, not walked.
    if (!s || s.box.classList.contains("practising")) return;
    var moves = { ArrowLeft: "previous", ArrowRight: "next" };
    if (inside) {
      moves.Home = "first";
      moves.End = "last";
    }
    if (!Object.prototype.hasOwnProperty.call(moves, e.key)) return;
    e.preventDefault();
    active = s;
    s.go(moves[e.key]);
  });

  // --- The module -------------------------------------------------------

  // engine(module), in module_engine.js, runs a division through it.

  function workerMain() {
    var run = null;
    self.onmessage = function (e) {
      if (e.data.module) {
        run = engine(e.data.module);
      } else {
        self.postMessage(run(e.data));
      }
    };
  }

  var workerSource = "var engine = " + engine.toString() + ";\n(" +
      workerMain.toString() + ")();\n";
  var workerUrl = null;

  // How the page reaches the module: post(job) and, for each job, a call
  // of onAnswer unless a newer job came first.
  function Runner(module, onAnswer) {
    this.module = module;
    this.onAnswer = onAnswer;
    this.worker = null;
    this.busy = false;
    this.inPage = null;
    this.start();
  }

  Runner.prototype.start = function () {
    var self = this;
    if (this.inPage) return;
    try {
      if (!workerUrl) {
        workerUrl = URL.createObjectURL(
            new Blob([workerSource], { type: "text/javascript" }));
      }
      this.worker = new Worker(workerUrl);
      this.worker.onmessage = function (e) {
        self.answered(e.data);
      };
      // A browser that will not run the module in a worker runs it here.
      this.worker.onerror = function (e) {
        if (e.preventDefault) e.preventDefault();
        self.fallBack();
      };
      this.worker.postMessage({ module: this.module });
    } catch (error) {
      this.fallBack();
    }
  };

  Runner.prototype.fallBack = function () {
    if (this.worker) this.worker.terminate();
    this.worker = null;
    this.inPage = engine(this.module);
    if (this.last && this.busy) this.post(this.last);
  };

  // A division asked for while another is worked out waits for it a
  // little: most take a few milliseconds, and a worker kept has its code
  // compiled for speed.  One that takes longer (divsub's thousands of
  // subtractions) is dropped with its worker, and the newest goes to a
  // new one.
  var PATIENCE_MS = 40;

  Runner.prototype.post = function (job) {
    var self = this;
    this.last = job;
    if (this.inPage) {
      this.busy = false;
      this.onAnswer(this.inPage(job));
      return;
    }
    if (this.busy) {
      this.waiting = job;
      if (!this.timer) {
        this.timer = setTimeout(function () {
          self.timer = null;
          if (!self.busy || !self.waiting) return;
          self.worker.terminate();
          self.start();
          self.send(self.waiting);
        }, PATIENCE_MS);
      }
      return;
    }
    this.send(job);
  };

  Runner.prototype.send = function (job) {
    this.waiting = null;
    this.busy = true;
    this.worker.postMessage(job);
  };

  Runner.prototype.answered = function (answer) {
    this.busy = false;
    clearTimeout(this.timer);
    this.timer = null;
    // An answer overtaken by a newer division is not shown: the newer
    // one is asked for now.
    if (this.waiting) {
      this.send(this.waiting);
      return;
    }
    this.onAnswer(answer);
  };

  // --- The calculator ---------------------------------------------------

  var form = document.getElementById("calculator");
  var fields = [document.getElementById("dividend"),
                document.getElementById("divisor")];
  var boxes = form ? form.querySelectorAll("input[name=method]") : [];
  var language = document.getElementById("lang");
  var statusLine = document.getElementById("status");
  var titleNode = document.getElementById("title");
  var division = document.getElementById("division");
  var data = document.getElementById("trace-data");
  var moduleText = document.getElementById("trace-module");
  var runner = null;
  var lastId = 0;
  var lastJob = null;
  var places = {};
  var slow = null;

  // The operands' readings, as the module returns them.
  var READ = { number: 0, notANumber: 1, tooLarge: 2, unfinished: 3 };

  function methodMask() {
    var mask = 0;
    Array.prototype.forEach.call(boxes, function (box, i) {
      if (box.checked) mask += Math.pow(2, i);
    });
    return mask;
  }

  function chosenMethods() {
    var names = [];
    Array.prototype.forEach.call(boxes, function (box) {
      if (box.checked) names.push(box.value);
    });
    return names;
  }

  function relabel() {
    document.documentElement.lang = lang;
    Array.prototype.forEach.call(document.querySelectorAll("[data-word]"),
        function (node) {
          node.textContent = words[node.getAttribute("data-word")];
        });
    language.value = lang;
  }

  // `operands`: a division to draw whatever the fields say, [dividend,
  // divisor] as typed; the fields are then left as they are marked.
  function ask(operands) {
    var job = {
      id: ++lastId,
      dividend: operands ? operands[0] : fields[0].value,
      divisor: operands ? operands[1] : fields[1].value,
      methods: methodMask(),
      lang: lang,
      own: !!operands
    };
    lastJob = job;
    division.setAttribute("aria-busy", "true");
    // Said only when the answer is slow to come: a short division is
    // drawn before anyone could read it.
    clearTimeout(slow);
    slow = setTimeout(function () {
      statusLine.textContent = words.working;
    }, 150);
    runner.post(job);
  }

  function mark(field, read) {
    var error = document.getElementById(field.id + "-error");
    if (read === READ.notANumber || read === READ.tooLarge) {
      field.setAttribute("aria-invalid", "true");
      error.textContent = read === READ.tooLarge ? words.too_large
                                                 : words.not_a_number;
    } else {
      field.removeAttribute("aria-invalid");
      error.textContent = "";
    }
  }

  function answered(answer) {
    if (answer.id !== lastId) return;
    clearTimeout(slow);
    if (statusLine.textContent === words.working) statusLine.textContent = "";
    // The answer is lastJob's: an older one was dropped above.
    var own = lastJob.own;
    if (!own) {
      mark(fields[0], answer.read[0]);
      mark(fields[1], answer.read[1]);
    }
    // An entry refused or not finished leaves the last good division.  A
    // page opened on an address that names none has drawn nothing yet:
    // the file's own division, in its tables, then needs its JSON for the
    // step-throughs, the fields keeping what the address said.  Another
    // language or other methods redraw the last good division so.
    if (answer.json === undefined) {
      division.removeAttribute("aria-busy");
      if (own) return;
      if (trace === null) {
        ask([fields[0].defaultValue, fields[1].defaultValue]);
      } else if (lastJob.lang !== trace.lang ||
                 chosenMethods().join() !== trace.methods.map(function (m) {
                   return m.method;
                 }).join()) {
        ask([trace.typed.dividend, trace.typed.divisor]);
      }
      return;
    }
    show(answer);
  }

  function show(answer) {
    // Another division, or the same in other words: the exercise is over.
    if (endPractice()) keepAddress();
    steppers.forEach(function (s) { places[s.method.method] = s.k; });
    var activeId = active ? active.method.method : null;
    trace = JSON.parse(answer.json);
    data.textContent = answer.json;
    titleNode.textContent = answer.title;
    document.title = answer.title;
    // The module's HTML: every text in it, the operands as typed among
    // them, is escaped by the code that writes divtrace's pages.  The
    // outline first, drawn in the next frame; each method's tables, below
    // it, once that frame is out.
    division.innerHTML = answer.html;
    var shownId = answer.id;
    requestAnimationFrame(function () {
      setTimeout(function () {
        if (shownId !== lastId) return;
        var holders = division.querySelectorAll(".steps");
        Array.prototype.forEach.call(holders, function (holder, i) {
          holder.innerHTML = answer.steps[i];
        });
        steppers.forEach(function (s) { s.markRow(); });
        division.removeAttribute("aria-busy");
      });
    });
    steppers = [];
    active = null;
    Array.prototype.forEach.call(
        division.querySelectorAll(".stepper[data-method]"), function (box) {
          var i = Number(box.getAttribute("data-method"));
          var method = trace.methods[i];
          var s = new Stepper(box, method, trace.summary[i],
                              places[method.method] || 0);
          if (method.method === activeId) active = s;
          steppers.push(s);
        });
    var practise = pendingPractice;
    pendingPractice = null;
    steppers.forEach(function (s) {
      if (s.method.method === practise) startPractice(s);
    });
  }

  // --- Practice ---------------------------------------------------------

  var exercise = null;
  // The method to practise once the division asked for is drawn.
  var pendingPractice = null;

  function startPractice(stepper) {
    var why = cannotPractise(stepper.method);
    if (why) {
      var fresh = make("button", "", words.practice_new);
      fresh.type = "button";
      fresh.addEventListener("click", function () {
        newDivision(stepper.method.method);
      });
      stepper.practiceNote.replaceChildren(why, " ", fresh);
      return;
    }
    endPractice();
    // Nothing in view gives the answers away: the summary, the other
    // methods, this one's tables, until the exercise is done.
    division.classList.add("practising");
    stepper.box.closest("section").classList.add("practised");
    document.body.classList.add("exercise");
    exercise = new Exercise(stepper, {
      draw: function (into, layout, values, k) {
        stepper.drawRegisters(layout, values, k, into);
      },
      quit: function () {
        endPractice();
        keepAddress();
        stepper.practiceButton.focus();
      },
      newDivision: newDivision,
      revealAll: function () { division.classList.remove("practising"); }
    });
    keepAddress();
  }

  // Returns whether there was one.
  function endPractice() {
    if (!exercise) return false;
    exercise.remove();
    exercise = null;
    division.classList.remove("practising");
    document.body.classList.remove("exercise");
    var practised = division.querySelector(".practised");
    if (practised) practised.classList.remove("practised");
    return true;
  }

  // The same division in other words, or with other methods beside it:
  // the exercise starts again once it is drawn anew.
  function practiseAgain() {
    if (exercise) pendingPractice = exercise.method.method;
  }

  // A division worth practising for the method, drawn, then practised.
  function newDivision(methodId) {
    var pair = practiceDivision(methodId);
    fields[0].value = pair[0];
    fields[1].value = pair[1];
    Array.prototype.forEach.call(boxes, function (box) {
      if (box.value === methodId) box.checked = true;
    });
    endPractice();
    pendingPractice = methodId;
    keepAddress();
    ask();
  }

  // --- The page's address -----------------------------------------------

  // "#100/7", then "&methods=divbatch,divsub" when not all are ticked and
  // "&lang=en" when the language is not the page's own.  The operands
  // stand as typed, escaped only where the address needs it.
  function encode(text) {
    return encodeURIComponent(text).replace(/%2B/g, "+");
  }

  function decode(text) {
    try {
      return decodeURIComponent(text);
    } catch (error) {
      return text;
    }
  }

  function address() {
    var hash = "#" + encode(fields[0].value) + "/" + encode(fields[1].value);
    var names = chosenMethods();
    if (names.length !== boxes.length) hash += "&methods=" + names.join(",");
    if (lang !== pageLang) hash += "&lang=" + lang;
    if (exercise) hash += "&practice=" + exercise.method.method;
    return hash;
  }

  function keepAddress() {
    var hash = address();
    if (location.hash === hash) return;
    try {
      history.replaceState(history.state, "", hash);
    } catch (error) {
      // A browser that refuses it for a file keeps the address it has.
    }
  }

  // Reads a fragment into the fields and choices.  Returns false for a
  // fragment that only names a part of the page.
  function readAddress() {
    var hash = location.hash.replace(/^#/, "");
    if (hash === "" || document.getElementById(decode(hash))) return false;
    var pieces = hash.split("&");
    var operands = pieces[0];
    var slash = operands.indexOf("/");
    if (slash < 0) {
      fields[0].value = decode(operands);
      fields[1].value = "";
    } else {
      fields[0].value = decode(operands.slice(0, slash));
      fields[1].value = decode(operands.slice(slash + 1));
    }
    // What the address does not say is what it leaves out when writing
    // it: every method, the page's own language.
    var chosen = null;
    var to = pageLang;
    pieces.slice(1).forEach(function (piece) {
      var eq = piece.indexOf("=");
      var key = eq < 0 ? piece : piece.slice(0, eq);
      var value = eq < 0 ? "" : decode(piece.slice(eq + 1));
      if (key === "lang" && (value === "fr" || value === "en")) {
        to = value;
      } else if (key === "practice") {
        pendingPractice = value === "divslash" ? "divbatch" : value;
      } else if (key === "methods") {
        var names = value.split(",").map(function (name) {
          return name === "divslash" ? "divbatch" : name;
        });
        var known = Array.prototype.some.call(boxes, function (box) {
          return names.indexOf(box.value) >= 0;
        });
        if (known) chosen = names;
      }
    });
    Array.prototype.forEach.call(boxes, function (box) {
      box.checked = chosen === null || chosen.indexOf(box.value) >= 0;
    });
    setLanguage(to);
    return true;
  }

  function setLanguage(to) {
    lang = to;
    words = allWords[lang];
    relabel();
  }

  // --- Starting ---------------------------------------------------------

  function decodeModule(text) {
    var binary = atob(text.replace(/\s+/g, ""));
    var bytes = new Uint8Array(binary.length);
    for (var i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
    return bytes;
  }

  function listen() {
    form.addEventListener("submit", function (e) { e.preventDefault(); });
    fields.forEach(function (field) {
      field.addEventListener("input", function () {
        // Other operands: the exercise on the last ones is over.
        endPractice();
        keepAddress();
        ask();
      });
    });
    Array.prototype.forEach.call(boxes, function (box) {
      box.addEventListener("change", function () {
        if (chosenMethods().length === 0) {
          box.checked = true;
          statusLine.textContent = words.one_method;
          return;
        }
        statusLine.textContent = "";
        practiseAgain();
        keepAddress();
        ask();
      });
    });
    language.addEventListener("change", function () {
      setLanguage(language.value === "en" ? "en" : "fr");
      practiseAgain();
      keepAddress();
      ask();
    });
    window.addEventListener("hashchange", function () {
      if (readAddress()) ask();
    });
    // The summary's links lead to a method's part without changing the
    // address, which names the division.
    division.addEventListener("click", function (e) {
      var link = e.target.closest && e.target.closest("a[href^='#']");
      if (!link) return;
      var target = document.getElementById(
          decode(link.getAttribute("href").slice(1)));
      if (!target) return;
      e.preventDefault();
      target.scrollIntoView();
      var heading = target.querySelector("h2") || target;
      heading.setAttribute("tabindex", "-1");
      heading.focus({ preventScroll: true });
    });
  }

  function begin(module) {
    runner = new Runner(module, answered);
    readAddress();
    relabel();
    listen();
    form.hidden = false;
    ask();
  }

  // A page written without its module, or a browser without WebAssembly:
  // the division it was written for stays, in its tables.
  if (form && moduleText && moduleText.textContent.trim() !== "" &&
      typeof WebAssembly === "object") {
    WebAssembly.compile(decodeModule(moduleText.textContent)).then(begin);
  }
