// Starting: the module compiled once, the address read, the fields
// listened to.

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
        ask();
        keepAddressLater();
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
        enableWidth();
        practiseAgain();
        keepAddress();
        ask();
      });
    });
    // Another width, another division: as the operands do.
    widthField.addEventListener("input", function () {
      if (!takeWidth()) return;
      endPractice();
      keepAddress();
      ask();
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
    enableWidth();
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
