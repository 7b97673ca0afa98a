// The two converters the page tests compare: the native program, run as the
// command line runs it, and the WebAssembly module, run in Node as the page
// runs it. Paths come from VARDLE_PROGRAM and VARDLE_PAGE, or default to the
// release and web preset builds.
import { execFileSync } from "node:child_process";
import { mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";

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

// The page's own calls into the module (web/module_calls.js), as built.
function moduleCalls() {
  return createRequire(import.meta.url)(join(pageDir, "module_calls.js"));
}

export function convertInModule(module, sheet, sheetName) {
  const answer = moduleCalls().convertWith(module, sheet, sheetName);
  return answer.ok ? { ...answer, file: Buffer.from(answer.file) } : answer;
}

export function decodeInModule(module, file, name) {
  return moduleCalls().decodeWith(module, file, name);
}

export function openInModule(module, file, name) {
  return moduleCalls().openWith(module, file, name);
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

// What `vardle --check` gave: its status and standard output.
function runCheck(sheet, sheetName) {
  const dir = mkdtempSync(join(tmpdir(), "vardle-native-"));
  try {
    writeFileSync(join(dir, sheetName), sheet);
    try {
      return {
        status: 0,
        out: execFileSync(programPath, ["--check", sheetName], { cwd: dir, stdio: "pipe" }),
      };
    } catch (failure) {
      return { status: failure.status, out: failure.stdout };
    }
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// What `vardle --check` marked: { status, marked: [{ mark, item, label, line,
// why }] }, from its listing's lines that begin with "!" (held other than as
// written) or "X" (cannot be read), each with the reason on the line after.
export function checkNatively(sheet, sheetName) {
  const { status, out } = runCheck(sheet, sheetName);
  const lines = out.toString("latin1").split("\n");
  const marked = lines.flatMap((line, at) =>
    /^[!X] /.test(line)
      ? [
          {
            mark: line[0],
            item: line.slice(2, 21).trim(),
            label: line.slice(21, 26).trim(),
            line: Number(line.slice(26).trim().split(/\s+/)[0]),
            why: lines[at + 1].trim(),
          },
        ]
      : [],
  );
  return { status, marked };
}

// What `vardle --check` listed: { status, rows }: `rows` are the lines
// between its row of column headings and its last line, a row for each value
// and the reason under it where it gives one, read as the page reads the
// module's answer (UTF-8, a byte that is not in its place there as U+FFFD).
export function listNatively(sheet, sheetName) {
  const { status, out } = runCheck(sheet, sheetName);
  const lines = new TextDecoder().decode(out).split("\n");
  const headings = lines.findIndex((line) => line.startsWith("  Item "));
  return { status, rows: lines.slice(headings + 1, -2) };
}

// The columns of --check's rows, as src/check.cpp lays them out: [width,
// spaces after, whether the text stands on the right]. Widths count bytes,
// and a text wider than its column moves the rest of the row on.
const listingColumns = [
  [2, 0, false],
  [19, 0, false],
  [5, 1, false],
  [5, 2, true],
  [6, 2, true],
  [10, 2, false],
  [10, 2, false],
  [4, 0, true],
];

// The row --check prints for a value: the mark, the item, which of its
// values, the line, the column, the text as written, what the file holds and
// the byte, each a text ("" for none).
export function listingRow(texts) {
  const encoded = texts.map((text) => Buffer.from(text, "utf8"));
  const starts = [];
  let at = 0;
  let end = 0;
  encoded.forEach((text, index) => {
    const [width, gap, onTheRight] = listingColumns[index];
    const room = Math.max(width, text.length);
    starts.push(onTheRight ? at + room - text.length : at);
    end = text.length > 0 ? starts[index] + text.length : end;
    at += room + gap;
  });
  const row = Buffer.alloc(end, " ");
  encoded.forEach((text, index) => text.copy(row, starts[index]));
  return new TextDecoder().decode(row);
}
