// Runs divisions through the page's module outside a browser, for the
// tests: one job a line on standard input, {"dividend": typed, "divisor":
// typed, "methods": mask, "lang": "fr"|"en"}, one answer a line on
// standard output, {"read": [dividend's, divisor's], "title", "html" (the
// outline), "json", "steps" (each method's tables)}, all but "read" only
// when both operands are numbers.  The module is driven as the page
// drives it.
//
//   node module_run.cjs divtrace.wasm < jobs
"use strict";

const fs = require("fs");
const readline = require("readline");

const compiled = new WebAssembly.Module(fs.readFileSync(process.argv[2]));
const imports = WebAssembly.Module.imports(compiled);
if (imports.length !== 0) {
  console.error("the module imports " + JSON.stringify(imports));
  process.exit(1);
}
const x = new WebAssembly.Instance(compiled, {}).exports;
x._initialize();
const encoder = new TextEncoder();
const decoder = new TextDecoder("utf-8", { fatal: true });

function part(which) {
  const size = x.part_size(which) >>> 0;
  const at = x.part(which) >>> 0;
  return decoder.decode(new Uint8Array(x.memory.buffer, at, size));
}

const lines = readline.createInterface({ input: process.stdin });
lines.on("line", (line) => {
  const job = JSON.parse(line);
  [job.dividend, job.divisor].forEach((typed, i) => {
    const bytes = encoder.encode(typed);
    const at = x.operand(i, bytes.length) >>> 0;
    new Uint8Array(x.memory.buffer, at, bytes.length).set(bytes);
  });
  const read = x.divide(job.methods, job.lang === "en" ? 1 : 0);
  const answer = { read: [read & 3, (read >> 2) & 3] };
  if (answer.read[0] === 0 && answer.read[1] === 0) {
    answer.title = part(0);
    answer.html = part(1);
    answer.json = part(2);
    answer.steps = [];
    for (let i = 3; i < x.parts(); ++i) answer.steps.push(part(i));
  }
  process.stdout.write(JSON.stringify(answer) + "\n");
});
