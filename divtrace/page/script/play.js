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
  // piece of HTML (made once a language and speed): made element by
  // element, six step-throughs' controls were a tenth of the key's task.
  // The speed is a choice of radio buttons, not a list: Chromium's form
  // filling lays out the part of the page around each list put in, even a
  // part out of view that the browser would not lay out, some 10 ms a
  // step-through.  Each step-through's buttons are a group of their own:
  // "@" stands for its name.
  var playHtml = {};
  function playControls(circuit) {
    var key = [lang, circuit, playSpeed].join();
    if (!(key in playHtml)) {
      playHtml[key] =
          '<button type="button" class="play" aria-pressed="false">' +
          '<span class="icon" aria-hidden="true">\u25b7</span> ' +
          escaped(words.play) + '</button><fieldset class="speed"><legend>' +
          escaped(words.speed) + "</legend>" + SPEEDS.map(function (n) {
            var shown = n === 0.5 ? "\u00bd" : String(n);
            return '<label><input type="radio" name="@" value="' + n + '"' +
                (n === playSpeed ? " checked" : "") + ' aria-label="' +
                escaped(say(n < 2 ? words.per_second_one
                                  : words.per_second_many, [shown])) +
                '"> ' + shown + "</label>";
          }).join("") + '<span class="unit" aria-hidden="true">' +
          escaped(words.per_second) + "</span></fieldset>" +
          (circuit ? '<label class="circuit-toggle"><input type="checkbox"> ' +
                     escaped(words.circuit_show) + "</label>"
                   : "");
    }
    return playHtml[key];
  }

  // Every step-through at `speed`, a play going on at it from now.
  function setSpeed(speed) {
    playSpeed = speed;
    steppers.forEach(function (s) {
      Array.prototype.forEach.call(s.speeds, function (radio) {
        radio.checked = Number(radio.value) === speed;
      });
      if (s.timer) {
        clearTimeout(s.timer);
        s.tick();
      }
    });
  }

  Stepper.prototype.buildPlay = function (controls) {
    var self = this;
    controls.insertAdjacentHTML("beforeend", playControls(!!this.circuit)
        .split('name="@"').join('name="' + this.method.method + '-speed"'));
    this.playButton = controls.querySelector("button.play");
    this.speeds = controls.querySelectorAll(".speed input");
    this.circuitBox = controls.querySelector(".circuit-toggle input");
    this.playButton.addEventListener("click", function () {
      if (self.timer) {
        self.stop();
      } else {
        self.play();
      }
    });
    controls.querySelector(".speed").addEventListener("change", function (e) {
      setSpeed(Number(e.target.value));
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
