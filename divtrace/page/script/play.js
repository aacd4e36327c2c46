// Playing a step-through: its steps one after the other at the speed the
// viewer sets, so that a class follows a division without someone
// pressing a key at every step.  It stops at the last step, and at any
// other button or key (keys.js); the space bar starts and stops it.

  // Steps a second; one choice for every step-through of the page.
  var SPEEDS = [0.5, 1, 2, 4];
  var playSpeed = 1;

  function stopAll() {
    steppers.forEach(function (s) { s.stop(); });
  }

  // The play button, its speed and the circuit's box, written as one
  // piece of HTML (made once a language): made element by element, six
  // step-throughs' controls were a tenth of the key's task.
  var playHtml = {};
  function playControls(circuit) {
    var key = lang + circuit;
    if (!(key in playHtml)) {
      playHtml[key] =
          '<button type="button" class="play" aria-pressed="false">' +
          '<span class="icon" aria-hidden="true">\u25b7</span> ' +
          escaped(words.play) + '</button><label class="speed">' +
          escaped(words.speed) + " <select>" + SPEEDS.map(function (n) {
            return '<option value="' + n + '">' + escaped(say(
                n < 2 ? words.per_second_one : words.per_second_many,
                [n === 0.5 ? "\u00bd" : n])) + "</option>";
          }).join("") + "</select></label>" +
          (circuit ? '<label class="circuit-toggle"><input type="checkbox"> ' +
                     escaped(words.circuit_show) + "</label>"
                   : "");
    }
    return playHtml[key];
  }

  Stepper.prototype.buildPlay = function (controls) {
    var self = this;
    controls.insertAdjacentHTML("beforeend", playControls(!!this.circuit));
    this.playButton = controls.querySelector("button.play");
    this.speed = controls.querySelector("select");
    this.speed.value = String(playSpeed);
    this.circuitBox = controls.querySelector(".circuit-toggle input");
    this.playButton.addEventListener("click", function () {
      if (self.timer) {
        self.stop();
      } else {
        self.play();
      }
    });
    this.speed.addEventListener("change", function () {
      playSpeed = Number(self.speed.value);
      steppers.forEach(function (s) {
        s.speed.value = self.speed.value;
        // Playing on at the new speed from now.
        if (s.timer) {
          clearTimeout(s.timer);
          s.tick();
        }
      });
    });
    if (this.circuitBox) {
      this.circuitBox.addEventListener("change", function () {
        circuitShown = self.circuitBox.checked;
        steppers.forEach(function (s) { s.showCircuit(); });
        keepAddress();
      });
    }
  };

  // From the first step again when at the last.
  Stepper.prototype.play = function () {
    stopAll();
    if (this.k >= this.count) this.show(0);
    this.playButton.setAttribute("aria-pressed", "true");
    active = this;
    this.tick();
  };

  Stepper.prototype.tick = function () {
    var self = this;
    this.timer = setTimeout(function () {
      self.timer = null;
      self.show(self.k + 1);
      if (self.k < self.count) {
        self.tick();
      } else {
        self.stop();
      }
    }, 1000 / playSpeed);
  };

  Stepper.prototype.stop = function () {
    if (!this.playButton) return;
    clearTimeout(this.timer);
    this.timer = null;
    this.playButton.setAttribute("aria-pressed", "false");
  };

  // Any button but a play button stops the play, wherever it is.
  document.addEventListener("click", function (e) {
    var button = e.target.closest && e.target.closest("button");
    if (button && !button.classList.contains("play")) stopAll();
  }, true);
