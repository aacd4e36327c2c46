// The module runs in a worker, so that a long trace (divsub's 65,535
// subtractions) never holds up the keys; a division typed while another
// is worked out stops that one, the newest wins.

  // engine(module), in engine.js, runs a division through it.

  function workerMain() {
    var run = null;
    self.onmessage = function (e) {
      if (e.data.module) {
        run = engine(e.data.module);
      } else {
        self.postMessage(run(e.data));
      }
    };
  }

  var workerSource = "var engine = " + engine.toString() + ";\n(" +
      workerMain.toString() + ")();\n";
  var workerUrl = null;

  // How the page reaches the module: post(job) and, for each job, a call
  // of onAnswer unless a newer job came first.
  function Runner(module, onAnswer) {
    this.module = module;
    this.onAnswer = onAnswer;
    this.worker = null;
    this.busy = false;
    this.inPage = null;
    this.start();
  }

  Runner.prototype.start = function () {
    var self = this;
    if (this.inPage) return;
    try {
      if (!workerUrl) {
        workerUrl = URL.createObjectURL(
            new Blob([workerSource], { type: "text/javascript" }));
      }
      this.worker = new Worker(workerUrl);
      this.worker.onmessage = function (e) {
        self.answered(e.data);
      };
      // A browser that will not run the module in a worker runs it here.
      this.worker.onerror = function (e) {
        if (e.preventDefault) e.preventDefault();
        self.fallBack();
      };
      this.worker.postMessage({ module: this.module });
    } catch (error) {
      this.fallBack();
    }
  };

  Runner.prototype.fallBack = function () {
    if (this.worker) this.worker.terminate();
    this.worker = null;
    this.inPage = engine(this.module);
    if (this.last && this.busy) this.post(this.last);
  };

  // A division asked for while another is worked out waits for it a
  // little: most take a few milliseconds, and a worker kept has its code
  // compiled for speed.  One that takes longer (divsub's thousands of
  // subtractions) is dropped with its worker, and the newest goes to a
  // new one.
  var PATIENCE_MS = 40;

  Runner.prototype.post = function (job) {
    var self = this;
    this.last = job;
    if (this.inPage) {
      this.busy = false;
      this.onAnswer(this.inPage(job));
      return;
    }
    if (this.busy) {
      this.waiting = job;
      if (!this.timer) {
        this.timer = setTimeout(function () {
          self.timer = null;
          if (!self.busy || !self.waiting) return;
          self.worker.terminate();
          self.start();
          self.send(self.waiting);
        }, PATIENCE_MS);
      }
      return;
    }
    this.send(job);
  };

  Runner.prototype.send = function (job) {
    this.waiting = null;
    this.busy = true;
    this.worker.postMessage(job);
  };

  Runner.prototype.answered = function (answer) {
    this.busy = false;
    clearTimeout(this.timer);
    this.timer = null;
    // An answer overtaken by a newer division is not shown: the newer
    // one is asked for now.
    if (this.waiting) {
      this.send(this.waiting);
      return;
    }
    this.onAnswer(answer);
  };
