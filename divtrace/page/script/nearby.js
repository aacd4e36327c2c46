// A division's step-throughs built as the reader comes near them, not all
// in the key's task: the frame after a key draws what is in view, and the
// step-throughs out of it (each with its registers, its circuit and its
// controls, some thousands of elements) are not what that frame shows.
// Those in view, the one in use and the one about to be practised are
// built at once; the others as they come within a screen of the view, and
// the rest one to a task once the tables are in, #division busy until
// every one is there.

  // {box, section, which, k}: built when near, or in turn.
  var unbuilt = [];
  var near = typeof IntersectionObserver === "function"
      ? new IntersectionObserver(function (entries) {
        entries.forEach(function (e) {
          if (e.isIntersecting) buildNear(e.target);
        });
      }, { rootMargin: "100% 0px" })
      : null;

  // A task soon after this one, without the 4 ms a timer nested five deep
  // waits.
  var soonChannel = typeof MessageChannel === "function"
      ? new MessageChannel() : null;
  var soonQueue = [];
  if (soonChannel) {
    soonChannel.port1.onmessage = function () { soonQueue.shift()(); };
  }
  function soon(task) {
    if (!soonChannel) {
      setTimeout(task);
      return;
    }
    soonQueue.push(task);
    soonChannel.port2.postMessage(0);
  }

  // The methods whose part of the page is in view, as the browser last
  // drew it, so that a new division's are built at once where the last
  // one's stood (one that moves into view is built a frame later, by the
  // observer above).  Followed by an observer, not measured: measuring
  // after a key would lay the page out in the key's task.
  var sectionsInView = {};
  var viewed = typeof IntersectionObserver === "function"
      ? new IntersectionObserver(function (entries) {
        entries.forEach(function (e) {
          sectionsInView[e.target.id] = e.isIntersecting;
        });
      })
      : null;

  function watchView() {
    if (!viewed) return;
    viewed.disconnect();
    Array.prototype.forEach.call(
        division.querySelectorAll(SHOWN), function (section) {
          viewed.observe(section);
        });
  }

  // The step-throughs of the division just put in #division; `now(id)`
  // says which methods' to build in this task.
  function stepThroughs(places, now) {
    watchView();
    if (near) near.disconnect();
    unbuilt = [];
    Array.prototype.forEach.call(
        division.querySelectorAll(SHOWN + ".stepper[data-method]"),
        function (box) {
          var section = box.closest("section");
          var entry = { box: box, section: section,
                        which: Number(box.getAttribute("data-method")),
                        k: places[section.id] || 0 };
          if (!near || now(section.id)) {
            buildStepper(entry);
          } else {
            unbuilt.push(entry);
            near.observe(entry.section);
          }
        });
  }

  function buildStepper(entry) {
    var which = entry.which;
    var s;
    building(function () {
      s = new Stepper(entry.box, shownTrace().methods[which],
                      shownTrace().summary[which],
                      entry.k, shownAnswer, which);
    });
    // In the page's order, which the keys take the first in view by.
    var at = 0;
    while (at < steppers.length && steppers[at].which < which) ++at;
    steppers.splice(at, 0, s);
    return s;
  }

  // Unbuilt step-through i, built now.
  function buildUnbuilt(i) {
    var entry = unbuilt.splice(i, 1)[0];
    near.unobserve(entry.section);
    return buildStepper(entry);
  }

  function buildNear(section) {
    for (var i = 0; i < unbuilt.length; ++i) {
      if (unbuilt[i].section === section) {
        buildUnbuilt(i);
        return;
      }
    }
  }

  // Every step-through left, one a task, then `done`; nothing more once
  // another division is shown.
  function buildRest(answer, done) {
    (function next() {
      if (answer !== shownAnswer) return;
      if (unbuilt.length === 0) {
        if (near) near.disconnect();
        done();
        return;
      }
      buildUnbuilt(0);
      soon(next);
    })();
  }

  // A method's step-through, built now if it was not yet.
  function stepperOf(methodId) {
    for (var i = 0; i < unbuilt.length; ++i) {
      if (unbuilt[i].section.id === methodId) return buildUnbuilt(i);
    }
    return steppers.filter(function (s) {
      return s.method.method === methodId;
    })[0];
  }
