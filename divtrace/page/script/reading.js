// Practice: the learner works each step of a method, and the page checks
// each answer against that step of the trace it holds.  Nothing of the
// method is worked out here: what a step asks for, and its answers, are
// the JSON document's own ("practice" says which registers a step writes
// and where it decides; each step holds their values).
//
// This file: how a learner's value reads, and which divisions make an
// exercise (practice.js starts and ends one, exercise.js runs it,
// worksheet.js prints it).

// Steps of a longer trace make no exercise: divsub's thousands of
// subtractions are watched, not worked.
var PRACTICE_MOST_STEPS = 100;

// A learner's value, read as decimal (leading zeros too: never octal),
// with a minus sign for a negative one, as hexadecimal after "0x", or as
// binary after "0b" or in groups of bits with spaces between (as the
// tables write them, "|" between the halves too).  Gives {value}, {empty}
// or {error: word's key}; a value above 32 bits is {value: Infinity},
// wider than any register, and one below -2^31 {value: -Infinity}.
function readValue(text) {
  var t = text.trim();
  if (t === "") return { empty: true };
  var minus = /^[-\u2212]\s*([0-9]+)$/.exec(t);
  if (minus) {
    var magnitude = readValue(minus[1]).value;
    return { value: magnitude > 2147483648 ? -Infinity : -magnitude };
  }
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

// A value typed for a signed 32-bit register: its 32 bits of two's
// complement (0xFFFFFFFD) read with their sign (-3); a negative value as
// it is, unless it is below -2^31.
function signedReading(value) {
  if (value === -Infinity) return { value: Infinity };
  if (value >= 2147483648 && value <= 4294967295) {
    return { value: value - 4294967296 };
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
