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

  Stepper.prototype.buildPlay = function (controls) {
    var self = this;
    var play = make("button", "play");
    play.type = "button";
    play.setAttribute("aria-pressed", "false");
    var icon = make("span", "icon", "\u25b7");
    icon.setAttribute("aria-hidden", "true");
    play.append(icon, " ", words.play);
    play.addEventListener("click", function () {
      if (self.timer) {
        self.stop();
      } else {
        self.play();
      }
    });
    this.playButton = play;

    var speed = make("label", "speed");
    var choice = make("select");
    SPEEDS.forEach(function (n) {
      var option = make("option", "", say(
          n < 2 ? words.per_second_one : words.per_second_many,
          [n === 0.5 ? "\u00bd" : n]));
      option.value = String(n);
      option.selected = n === playSpeed;
      choice.appendChild(option);
    });
    choice.addEventListener("change", function () {
      playSpeed = Number(choice.value);
      steppers.forEach(function (s) {
        if (s.speed !== choice) s.speed.value = choice.value;
        // Playing on at the new speed from now.
        if (s.timer) {
          clearTimeout(s.timer);
          s.tick();
        }
      });
    });
    this.speed = choice;
    speed.append(words.speed + " ", choice);
    controls.append(play, speed);
    this.buildCircuitToggle(controls);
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
