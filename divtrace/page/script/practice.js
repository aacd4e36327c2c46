// The page's side of an exercise (exercise.js): which step-through is
// practised, what else is hidden meanwhile, and a new division to
// practise on.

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
      // Step k's circuit, lit only once the step is answered.
      figure: function (k, lit) {
        return circuitShown ? stepper.figure(k, lit) : null;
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

  // A division worth practising for the method, drawn, then practised: a
  // textbook divider's within the width chosen, a signed one's of mixed
  // signs, the division by a constant's by a divisor with a multiplier.
  function newDivision(methodId) {
    var box = Array.prototype.filter.call(boxes, function (b) {
      return b.value === methodId;
    })[0];
    var pair = !box || !box.hasAttribute("data-textbook")
        ? practiceDivision(methodId, null)
        : box.hasAttribute("data-signed")
            ? signedPracticeDivision(chosenWidth)
            : practiceDivision(methodId, chosenWidth);
    if (!pair) {
      // No division at this width is worth practising (the division by a
      // constant at 2 bits): said where « S'exercer » says why not.
      var stepper = stepperOf(methodId);
      endPractice();
      keepAddress();
      if (!stepper) return;
      stepper.practiceNote.replaceChildren(
          say(words.practice_no_multiplier, [chosenWidth]));
      stepper.practiceButton.focus();
      return;
    }
    fields[0].value = pair[0];
    fields[1].value = pair[1];
    Array.prototype.forEach.call(boxes, function (box) {
      if (box.value === methodId) box.checked = true;
    });
    enableWidth();
    endPractice();
    pendingPractice = methodId;
    keepAddress();
    ask();
  }
