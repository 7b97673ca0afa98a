// The two converters the page tests compare: the native program, run as the
// command line runs it, and the WebAssembly module, run in Node as the page
// runs it. Paths come from VARDLE_PROGRAM and VARDLE_PAGE, or default to the
// release and web preset builds.
import { execFileSync } from "node:child_process";
import { mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

const root = fileURLToPath(new URL("../../", import.meta.url));
export const programPath = process.env.VARDLE_PROGRAM ?? join(root, "build/release/vardle");
export const pageDir = process.env.VARDLE_PAGE ?? join(root, "build/web/page");

// What converting a sheet gave: ok, the message ("" on success) and the setup
// file's name and bytes (on success).
//
// The command line prints its banner first; the rest of what it prints is
// the message. The setup file is the one new file beside the sheet.
export function convertNatively(sheet, sheetName) {
  const dir = mkdtempSync(join(tmpdir(), "vardle-native-"));
  try {
    writeFileSync(join(dir, sheetName), sheet);
    let stderr;
    let ok = true;
    try {
      stderr = execFileSync(programPath, [sheetName], { cwd: dir, stdio: ["ignore", "pipe", "pipe"] })
        && "";
    } catch (failure) {
      ok = false;
      stderr = failure.stderr.toString("latin1");
    }
    const made = readdirSync(dir).filter((file) => file !== sheetName);
    if (!ok) {
      return { ok, message: stderr.slice(stderr.indexOf("\n") + 1), made };
    }
    return {
      ok,
      message: "",
      setupName: made[0],
      file: readFileSync(join(dir, made[0])),
      made,
    };
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// The module, loaded from the built page. Node's fetch cannot load a file
// path, so the loader is handed the module's bytes.
export async function loadModule() {
  const require = createRequire(import.meta.url);
  const createVardle = require(join(pageDir, "vardle.js"));
  return createVardle({ wasmBinary: readFileSync(join(pageDir, "vardle.wasm")) });
}

// One of the page's own ES modules, as built (the module's calls, the text
// of a sheet's bytes, the text box's overtype).
export function pageModule(name) {
  return import(pathToFileURL(join(pageDir, name)).href);
}

const calls = await pageModule("module_calls.js");

export function convertInModule(module, sheet, sheetName) {
  const answer = calls.convertWith(module, sheet, sheetName);
  return answer.ok ? { ...answer, file: Buffer.from(answer.file) } : answer;
}

export function decodeInModule(module, file, name) {
  return calls.decodeWith(module, file, name);
}

export function openInModule(module, file, name) {
  return calls.openWith(module, file, name);
}

// What `vardle --decode` gave: status, standard output and error.
export function decodeNatively(file, name) {
  const dir = mkdtempSync(join(tmpdir(), "vardle-native-"));
  try {
    writeFileSync(join(dir, name), file);
    try {
      const out = execFileSync(programPath, ["--decode", name], {
        cwd: dir,
        stdio: ["ignore", "pipe", "pipe"],
      });
      return { status: 0, out: out.toString("latin1"), err: "" };
    } catch (failure) {
      return {
        status: failure.status,
        out: failure.stdout.toString("latin1"),
        err: failure.stderr.toString("latin1"),
      };
    }
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// What `vardle --check` gave for `sheet` under `sheetName`, with `options`
// before the name: its status and standard output.
function runCheck(sheet, sheetName, options = []) {
  const dir = mkdtempSync(join(tmpdir(), "vardle-native-"));
  try {
    writeFileSync(join(dir, sheetName), sheet);
    try {
      return {
        status: 0,
        out: execFileSync(programPath, ["--check", ...options, sheetName], {
          cwd: dir,
          stdio: "pipe",
        }),
      };
    } catch (failure) {
      return { status: failure.status, out: failure.stdout };
    }
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// What `vardle --check --json` gave: { status, check }, `check` the document
// it prints, read as the page reads the module's answer (UTF-8, a byte that
// is not in its place there as U+FFFD), or null where it prints none (a
// name it refuses).
export function checkNatively(sheet, sheetName) {
  const { status, out } = runCheck(sheet, sheetName, ["--json"]);
  return { status, check: out.length > 0 ? JSON.parse(new TextDecoder().decode(out)) : null };
}

// The last line `vardle --check` prints: the count of the values it marks.
export function checkSummaryNatively(sheet, sheetName) {
  return new TextDecoder().decode(runCheck(sheet, sheetName).out).trimEnd().split("\n").at(-1);
}

// The values a check marks, in its order: { state, item, label }.
export function markedValues(check) {
  return check.items.flatMap((item) =>
    item.values
      .filter((value) => value.state === "marked" || value.state === "unreadable")
      .map((value) => ({ state: value.state, item: item.name, label: value.label })),
  );
}
