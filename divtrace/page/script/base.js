// The page's state and the small helpers every other file uses: the
// words in the language shown, the JSON document of the division shown
// (`trace`), and how a value is written and a node made.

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
