// The keys that walk a step-through, wherever the reader is on the page.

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
    // The slider moves itself with these keys; a field keeps its own, and
    // a box of tables, a region that scrolls sideways, scrolls with them.
    if (target && /^(INPUT|TEXTAREA|SELECT)$/.test(target.tagName)) return;
    if (target && target.getAttribute &&
        target.getAttribute("role") === "region") {
      return;
    }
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
