// Runs divisions through the page's module outside a browser, for the
// tests, with the page's own engine (../script/engine.js): one job a line on
// standard input, {"dividend": typed, "divisor": typed, "methods": mask,
// "lang": "fr"|"en", "width": N (optional, 16 when absent), "most": the most
// subtractions (optional)}, one answer a line on standard output, as the
// engine gives it, with "steps": each method's tables as the page asks for
// them, "whole": the whole document as the page gathers it, piece by piece,
// and for each method cut from "json", "windows": rows asked for as a
// step-through asks, {from: [rows...]}.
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
const WINDOW = 64;

let id = 0;
const lines = readline.createInterface({ input: process.stdin });
lines.on("line", (line) => {
  const job = JSON.parse(line);
  job.id = ++id;
  const answer = run.run(job);
  if (answer.json !== undefined) {
    answer.steps = run.tables(answer.id);
    let whole = "";
    for (let piece; (piece = run.piece(answer.id)) !== "";) whole += piece;
    answer.whole = whole;
    answer.windows = {};
    JSON.parse(answer.json).methods.forEach((m, i) => {
      if (!m.cut) return;
      const rows = m.cut.rows;
      const at = {};
      for (const from of [0, Math.max(0, (rows >> 1) - WINDOW / 2),
                          Math.max(0, rows - WINDOW / 2)]) {
        at[from] = run.rows(answer.id, i, from, WINDOW);
      }
      answer.windows[i] = at;
    });
  }
  process.stdout.write(JSON.stringify(answer) + "\n");
});
