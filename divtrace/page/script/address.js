// The page's address names the division shown, so that it can be kept,
// sent and opened again.

  // "#100/7", then "&methods=divbatch,divsub" when the boxes ticked are
  // not the page's own set (the programs' methods, without the textbook's
  // dividers), "&width=4" when a textbook divider is ticked and its width
  // is not 16, "&lang=en" when the language is not the page's own, and
  // "&circuit=0" when the circuits are hidden.  The operands stand as
  // typed, escaped only where the address needs it.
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

  function ownMethod(box) {
    return !box.hasAttribute("data-textbook");
  }

  function address() {
    var hash = "#" + encode(fields[0].value) + "/" + encode(fields[1].value);
    var names = chosenMethods();
    var own = Array.prototype.every.call(boxes, function (box) {
      return box.checked === ownMethod(box);
    });
    if (!own) hash += "&methods=" + names.join(",");
    if (textbookTicked() && chosenWidth !== WIDTH_OWN) {
      hash += "&width=" + chosenWidth;
    }
    if (lang !== pageLang) hash += "&lang=" + lang;
    if (exercise) hash += "&practice=" + exercise.method.method;
    if (!circuitShown) hash += "&circuit=0";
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

  // After a key, kept in the frame after the one that draws its division:
  // replacing the address took a tenth of the key's task.
  var addressDue = false;
  function keepAddressLater() {
    if (addressDue) return;
    addressDue = true;
    requestAnimationFrame(function () {
      requestAnimationFrame(function () {
        addressDue = false;
        keepAddress();
      });
    });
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
    // it: the page's own methods, 16 bits, the page's own language.
    var chosen = null;
    var to = pageLang;
    var widthText = String(WIDTH_OWN);
    var shown = true;
    pieces.slice(1).forEach(function (piece) {
      var eq = piece.indexOf("=");
      var key = eq < 0 ? piece : piece.slice(0, eq);
      var value = eq < 0 ? "" : decode(piece.slice(eq + 1));
      if (key === "lang" && (value === "fr" || value === "en")) {
        to = value;
      } else if (key === "width") {
        widthText = value;
      } else if (key === "circuit") {
        shown = value !== "0";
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
      box.checked = chosen === null ? ownMethod(box)
                                    : chosen.indexOf(box.value) >= 0;
    });
    // A width that is none, even an empty one, is refused as an operand
    // is, and 16 used.
    var n = readWidth(widthText);
    chosenWidth = n || WIDTH_OWN;
    widthField.value = widthText;
    markWidth(n === null);
    circuitShown = shown;
    steppers.forEach(function (s) { s.showCircuit(); });
    enableWidth();
    setLanguage(to);
    return true;
  }

  function setLanguage(to) {
    lang = to;
    words = allWords[lang];
    relabel();
    sayHowSignedRead();
    if (widthField.hasAttribute("aria-invalid")) markWidth(true);
  }
