// Runs divisions through the page's module outside a browser, for the
// tests, with the page's own engine (../script/engine.js): one job a line on
// standard input, {"dividend": typed, "divisor": typed, "methods": mask,
// "lang": "fr"|"en", "width": N (optional, 16 when absent)}, one answer a line on standard output, as the engine
// gives it.
//
//   node module_run.cjs divtrace.wasm < jobs
"use strict";

const fs = require("fs");
const path = require("path");
const readline = require("readline");

const compiled = new WebAssembly.Module(fs.readFileSync(process.argv[2]));
const imports = WebAssembly.Module.imports(compiled);
if (imports.length !== 0) {
  console.error("the module imports " + JSON.stringify(imports));
  process.exit(1);
}
const source = fs.readFileSync(path.join(__dirname, "../script/engine.js"),
                               "utf8");
const engine = new Function(source + "\nreturn engine;")();
const run = engine(compiled);

let id = 0;
const lines = readline.createInterface({ input: process.stdin });
lines.on("line", (line) => {
  const job = JSON.parse(line);
  job.id = ++id;
  process.stdout.write(JSON.stringify(run(job)) + "\n");
});
