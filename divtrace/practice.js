// Practice: the learner works each step of a method, and the page checks
// each answer against that step of the trace it holds.  Nothing of the
// method is worked out here: what a step asks for, and its answers, are
// the JSON document's own ("practice" says which registers a step writes
// and where it decides; each step holds their values).  This part of the
// page's script is joined to the rest (page.js) in one function, whose
// helpers (make, say, words, ...) it uses.

// Steps of a longer trace make no exercise: divsub's thousands of
// subtractions are watched, not worked.
var PRACTICE_MOST_STEPS = 100;

// A learner's value, read as decimal (leading zeros too: never octal),
// as hexadecimal after "0x", or as binary after "0b" or in groups of bits
// with spaces between (as the tables write them, "|" between the halves
// too).  Gives {value}, {empty} or {error: word's key}; a value above
// 32 bits is {value: Infinity}, wider than any register.
function readValue(text) {
  var t = text.trim();
  if (t === "") return { empty: true };
  var digits = null;
  var base = 10;
  var m = /^0[xX]([0-9a-fA-F]+(?: [0-9a-fA-F]+)*)$/.exec(t);
  if (m) {
    digits = m[1];
    base = 16;
  } else if ((m = /^0[bB]([01]+(?:(?: *\| *| +)[01]+)*)$/.exec(t))) {
    digits = m[1];
    base = 2;
  } else if (/^[01]+(?:(?: *\| *| +)[01]+)+$/.test(t)) {
    digits = t;
    base = 2;
  } else if (/^[0-9]+$/.test(t)) {
    digits = t;
  } else {
    return { error: "practice_not_a_value" };
  }
  digits = digits.replace(/[ |]/g, "");
  var value = 0;
  for (var i = 0; i < digits.length; ++i) {
    value = value * base + parseInt(digits[i], base);
    if (value > 0xFFFFFFFF) return { value: Infinity };
  }
  return { value: value };
}

// The bits where two values differ, highest first.
function differingBits(a, b, width) {
  var bits = [];
  for (var bit = width - 1; bit >= 0; --bit) {
    if (bitOf(a, bit) !== bitOf(b, bit)) bits.push(bit);
  }
  return bits;
}

// Why a method's division cannot be practised, or null.
function cannotPractise(method) {
  if (trace.exact === null || method.result.quotient === null) {
    return words.practice_zero;
  }
  if (method.steps.length > PRACTICE_MOST_STEPS) {
    return say(words.practice_too_long,
               [method.steps.length, PRACTICE_MOST_STEPS]);
  }
  return null;
}

// A division worth practising for the method, one its program takes:
// a divisor up to 255, a quotient with at least three bits set, and for
// divsub at most 20 subtractions.  [dividend, divisor], as text.
function practiceDivision(methodId) {
  function ones(n) {
    var count = 0;
    for (; n > 0; n = Math.floor(n / 2)) count += n % 2;
    return count;
  }
  function below(n) {
    return Math.floor(Math.random() * n);
  }
  for (;;) {
    var divisor = 2 + below(254);
    var most = methodId === "divsub" ? 20 : Math.floor(65535 / divisor);
    var quotient = 1 + below(most);
    if (ones(quotient) < 3) continue;
    var remainder = below(divisor);
    var dividend = quotient * divisor + remainder;
    if (dividend > 65535) continue;
    return [String(dividend), String(divisor)];
  }
}

// An exercise on one step-through.  `page` is what the rest of the page
// lends it: draw(container, layout, values, k) draws registers as the
// step-through does; quit() and newDivision() end it.
function Exercise(stepper, page) {
  this.stepper = stepper;
  this.method = stepper.method;
  this.page = page;
  this.count = this.method.steps.length;
  this.k = 1;
  this.results = [];
  for (var i = 0; i < this.count; ++i) {
    this.results.push({ tries: 0, shown: false, done: false });
  }
  this.build();
  this.ask();
}

Exercise.prototype.build = function () {
  var self = this;
  var id = this.method.method;
  var panel = make("div", "practice");
  panel.setAttribute("role", "group");
  panel.setAttribute("aria-label",
      say(words.practice_group, [this.method.programs.join(", ")]));

  var bar = make("div", "practice-bar");
  this.score = make("p", "score");
  var keyBox = make("input");
  keyBox.type = "checkbox";
  keyBox.id = id + "-key";
  keyBox.addEventListener("change", function () {
    self.worksheet.classList.toggle("with-key", keyBox.checked);
  });
  var keyLabel = make("label", "with-key", words.practice_with_key);
  keyLabel.htmlFor = keyBox.id;
  var keyLine = make("span", "key-choice");
  keyLine.append(keyBox, " ", keyLabel);
  var fresh = make("button", "", words.practice_new);
  fresh.type = "button";
  fresh.addEventListener("click", function () { self.page.newDivision(id); });
  var quit = make("button", "", words.practice_quit);
  quit.type = "button";
  quit.addEventListener("click", function () { self.page.quit(); });
  bar.append(this.score, keyLine, fresh, quit);

  this.revealed = make("div", "revealed");
  this.question = make("div", "question");
  this.verdict = make("p", "verdict");
  this.verdict.setAttribute("aria-live", "polite");
  this.end = make("div", "end");
  this.end.hidden = true;
  panel.append(bar, this.revealed, this.question, this.verdict, this.end);
  this.panel = panel;
  this.stepper.box.appendChild(panel);
  this.stepper.box.classList.add("practising");
  this.worksheet = this.makeWorksheet();
  this.drawScore();
};

Exercise.prototype.right = function () {
  return this.results.filter(function (r) {
    return r.done && r.tries === 0 && !r.shown;
  }).length;
};

Exercise.prototype.drawScore = function () {
  this.score.textContent = say(words.practice_score,
                               [this.right(), this.count]);
};

Exercise.prototype.row = function (k) {
  return this.method.steps[k - 1];
};

Exercise.prototype.asks = function (row) {
  return this.method.practice[row.phase].asks;
};

// What the learner has in view at step k: the registers the step reads,
// with their values (the earlier steps are known by now).
Exercise.prototype.given = function (row) {
  var asked = this.asks(row).map(function (a) { return a.key; });
  return this.method.registers[row.phase].filter(function (reg) {
    return asked.indexOf(reg.key) < 0;
  });
};

Exercise.prototype.ask = function () {
  var self = this;
  var row = this.row(this.k);
  var id = this.method.method;
  var box = this.question;
  var name = make("h4", "step-name", row.name);
  name.tabIndex = -1;
  var registers = make("div", "registers");
  this.page.draw(registers, this.given(row), row, this.k);
  var answers = make("div", "answers");
  this.fields = this.asks(row).map(function (ask, i) {
    var line = make("p", "answer");
    var field = make("input");
    field.type = "text";
    field.id = id + "-answer-" + i;
    field.autocomplete = "off";
    field.spellcheck = false;
    field.setAttribute("inputmode", ask.width === 1 ? "numeric" : "text");
    field.setAttribute("aria-describedby", field.id + "-read");
    field.setAttribute("data-key", ask.key);
    var label = make("label", "", ask.label);
    label.htmlFor = field.id;
    var read = make("span", "read");
    read.id = field.id + "-read";
    var bits = make("span", "wrong-bits");
    field.addEventListener("input", function () { self.read(i); });
    field.addEventListener("keydown", function (e) {
      if (e.key !== "Enter") return;
      e.preventDefault();
      if (i + 1 < self.fields.length) {
        self.fields[i + 1].input.focus();
      } else {
        self.check();
      }
    });
    line.append(label, field, read, bits);
    answers.appendChild(line);
    return { ask: ask, input: field, read: read, bits: bits };
  });
  var buttons = make("p", "buttons");
  var check = make("button", "", words.practice_check);
  check.type = "button";
  check.addEventListener("click", function () { self.check(); });
  var show = make("button", "", words.practice_show);
  show.type = "button";
  show.addEventListener("click", function () { self.show(); });
  buttons.append(check, " ", show);
  box.replaceChildren(name, registers, answers, buttons);
  this.say(say(words.practice_question, [
    row.name, this.fields.map(function (f) { return f.ask.label; })
        .join(words.practice_and)]));
  this.fields[0].input.focus();
};

// Says how the field's text reads, as it is typed.  Returns the value,
// or null when there is none to compare.
Exercise.prototype.read = function (i) {
  var f = this.fields[i];
  var got = readValue(f.input.value);
  var width = f.ask.width;
  var note = "";
  var value = null;
  if (got.error) {
    note = words[got.error];
  } else if (got.value !== undefined) {
    if (got.value >= Math.pow(2, width)) {
      note = width === 1 ? words.practice_bit
                         : say(words.practice_too_wide, [width]);
    } else {
      value = got.value;
      note = say(words.practice_read_as, [value]);
    }
  }
  f.read.textContent = note;
  f.value = value;
  f.empty = !!got.empty;
  return value;
};

Exercise.prototype.say = function (text) {
  this.verdict.textContent = text;
};

Exercise.prototype.check = function () {
  var self = this;
  var row = this.row(this.k);
  var result = this.results[this.k - 1];
  // A field left empty, not a number or too wide for its register is
  // refused: not an answer, so not counted as a wrong one.
  var refused = this.fields.filter(function (f, i) {
    return self.read(i) === null;
  });
  this.fields.forEach(function (f) {
    f.input.removeAttribute("aria-invalid");
    f.bits.replaceChildren();
  });
  if (refused.length > 0) {
    refused.forEach(function (f) {
      f.input.setAttribute("aria-invalid", "true");
      if (f.empty) f.read.textContent = words.practice_empty;
    });
    this.say(say(words.practice_refused,
                 [refused.map(function (f) { return f.ask.label; })
                      .join(words.practice_and)]));
    refused[0].input.focus();
    return;
  }
  var wrong = this.fields.filter(function (f) {
    return f.value !== row[f.ask.key];
  });
  if (wrong.length === 0) {
    this.reveal(false);
    return;
  }
  result.tries += 1;
  var hints = wrong.map(function (f) {
    f.input.setAttribute("aria-invalid", "true");
    var width = f.ask.width;
    if (width === 1) return words.practice_wrong_bit;
    var bits = differingBits(f.value, row[f.ask.key], width);
    // The first time, only the half that is wrong; then the bits.
    if (result.tries > 1) {
      self.markBits(f, bits);
      return say(words.practice_wrong_bits,
                 [f.ask.label, bits.join(", ")]);
    }
    var half = width / 2;
    var high = bits.some(function (b) { return b >= half; });
    var low = bits.some(function (b) { return b < half; });
    return say(high && low ? words.practice_wrong_halves
                           : high ? words.practice_wrong_high
                                  : words.practice_wrong_low,
               [f.ask.label]);
  });
  this.drawScore();
  this.say(say(words.practice_wrong, [hints.join(words.separator)]));
  wrong[0].input.focus();
};

// The learner's bits, the wrong ones marked.
Exercise.prototype.markBits = function (f, wrongBits) {
  var width = f.ask.width;
  var cells = [];
  for (var bit = width - 1; bit >= 0; --bit) {
    var cell = make("span", "bit", String(bitOf(f.value, bit)));
    if (wrongBits.indexOf(bit) >= 0) cell.classList.add("wrong");
    if (bit % 4 === 0 && bit > 0) cell.classList.add("nibble-end");
    cells.push(cell);
  }
  f.bits.setAttribute("aria-hidden", "true");
  f.bits.replaceChildren.apply(f.bits, cells);
};

Exercise.prototype.show = function () {
  this.results[this.k - 1].shown = true;
  this.reveal(true);
};

// The step done (or shown): drawn whole with its sentence, and the next
// one asked.
Exercise.prototype.reveal = function (shown) {
  var k = this.k;
  this.results[k - 1].done = true;
  var row = this.row(k);
  var name = make("h4", "step-name", row.name);
  var registers = make("div", "registers");
  this.page.draw(registers, this.method.registers[row.phase], row, k);
  var says = make("p", "says", row.says);
  var parts = [name, registers, says];
  var next = this.method.steps[k];
  if ((!next || next.phase !== row.phase) && this.method.after[row.phase]) {
    parts.push(make("p", "says", this.method.after[row.phase]));
  }
  this.revealed.replaceChildren.apply(this.revealed, parts);
  this.drawScore();
  var verdict = shown ? words.practice_shown : words.practice_right;
  if (k === this.count) {
    this.finish(verdict);
    return;
  }
  this.k = k + 1;
  this.ask();
  this.say(verdict + " " + this.verdict.textContent);
};

Exercise.prototype.finish = function (verdict) {
  var self = this;
  this.question.replaceChildren();
  this.revealed.replaceChildren();
  var right = this.right();
  var lines = [make("p", "done",
                    say(words.practice_done, [right, this.count]))];
  var missed = [];
  this.results.forEach(function (r, i) {
    if (r.tries > 0 || r.shown) missed.push(i + 1);
  });
  if (missed.length === 0) {
    lines.push(make("p", "", words.practice_all_right));
  } else {
    lines.push(make("p", "", words.practice_review));
    var list = make("ul", "review");
    missed.forEach(function (k) {
      var item = make("li");
      var go = make("button", "", self.row(k).name);
      go.type = "button";
      // Back to that step in the step-through, the address unchanged.
      go.addEventListener("click", function () {
        self.stepper.show(k);
        self.stepper.name.tabIndex = -1;
        self.stepper.name.focus();
      });
      item.appendChild(go);
      list.appendChild(item);
    });
    lines.push(list);
  }
  this.end.replaceChildren.apply(this.end, lines);
  this.end.hidden = false;
  this.drawScore();
  // Every step is known now: the step-through and the tables come back.
  this.stepper.box.classList.remove("practising");
  this.stepper.show(this.count);
  this.page.revealAll();
  this.say(verdict + " " + lines[0].textContent);
  lines[0].tabIndex = -1;
  lines[0].focus();
};

// The worksheet printed during the exercise: every step with its answer
// cells empty, and on a page of its own, when asked, the answers.
Exercise.prototype.makeWorksheet = function () {
  var method = this.method;
  var sheet = make("section", "worksheet");
  sheet.append(
      make("h1", "", document.getElementById("title").textContent),
      make("h2", "", say(words.practice_worksheet,
                         [method.programs.join(", ") + " — " + method.name])));
  var start = make("p", "");
  start.textContent = method.registers.start.map(function (reg) {
    return reg.label + " = " + method.start[reg.key] + " (" +
           hex(method.start[reg.key], reg.width) + ")";
  }).join(words.separator);
  sheet.appendChild(start);
  var key = make("div", "key");
  key.appendChild(make("h2", "", words.practice_key_title));
  Object.keys(method.practice).forEach(function (phase) {
    var rows = method.steps.filter(function (r) { return r.phase === phase; });
    if (rows.length === 0) return;
    sheet.appendChild(table(phase, rows, false));
    key.appendChild(table(phase, rows, true));
  });
  sheet.appendChild(key);
  document.querySelector("main").appendChild(sheet);
  return sheet;

  function table(phase, rows, answers) {
    var asks = method.practice[phase].asks;
    var gives = method.practice[phase].gives;
    var labels = {};
    method.registers[phase].forEach(function (reg) {
      labels[reg.key] = reg;
    });
    var t = make("table", "sheet");
    var head = make("tr");
    head.appendChild(make("th", "", words.step));
    gives.forEach(function (key) {
      head.appendChild(make("th", "", labels[key].label));
    });
    asks.forEach(function (ask) {
      head.appendChild(make("th", "", ask.label));
    });
    var thead = make("thead");
    thead.appendChild(head);
    var body = make("tbody");
    rows.forEach(function (row) {
      var tr = make("tr");
      tr.appendChild(make("th", "", row.name));
      gives.forEach(function (key) {
        tr.appendChild(make("td", "", String(row[key])));
      });
      asks.forEach(function (ask) {
        var value = row[ask.key];
        var text = !answers ? ""
            : ask.width === 1 ? String(value)
            : value + " (" + hex(value, ask.width) + ")";
        tr.appendChild(make("td", answers ? "" : "blank", text));
      });
      body.appendChild(tr);
    });
    t.append(thead, body);
    return t;
  }
};

Exercise.prototype.remove = function () {
  this.panel.remove();
  this.worksheet.remove();
  this.stepper.box.classList.remove("practising");
};
