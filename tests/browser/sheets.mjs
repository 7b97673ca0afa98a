// The sheets both page tests convert: the example sheet, and for every message
// the converter gives about a sheet, one sheet that gives it. Each is the
// example sheet with one line changed, so that it fails where it is meant to.
import { readFileSync } from "node:fs";
import { fileURLToPath } from "node:url";

export const examplesDir = fileURLToPath(new URL("../../examples/", import.meta.url));
export const exampleSheet = readFileSync(`${examplesDir}belgium.txt`);

const exampleLines = exampleSheet.toString("latin1").split("\n");

// The index of the example sheet's `nth` line (0-based) that starts with `start`.
function lineIndex(start, nth = 0) {
  const index = exampleLines.flatMap((line, at) => (line.startsWith(start) ? [at] : []))[nth];
  if (index === undefined) {
    throw new Error(`the example sheet has no line ${nth} starting ${JSON.stringify(start)}`);
  }
  return index;
}

// The 1-based number of the example sheet's `nth` line starting with `start`.
function lineOf(start, nth = 0) {
  return lineIndex(start, nth) + 1;
}

// The example sheet with lines changed: each edit is [start, change, nth],
// `change` taking the `nth` line that starts with `start` (its text without
// the line feed) and giving its new text.
function edited(...edits) {
  const lines = [...exampleLines];
  for (const [start, change, nth = 0] of edits) {
    const index = lineIndex(start, nth);
    lines[index] = change(lines[index]);
  }
  return Buffer.from(lines.join("\n"), "latin1");
}

function withLine(start, change) {
  return edited([start, change]);
}

// Text at `column` of the line replaced by `text`.
function put(column, text) {
  return (line) => {
    const padded = line.padEnd(column + text.length);
    return padded.slice(0, column) + text + padded.slice(column + text.length);
  };
}

// The `nth` line starting with `start`, with letters at `column`.
function spoiled(start, column, nth = 0) {
  return edited([start, put(column, "xx"), nth]);
}

const axleItems = [
  ["Packers (mm)", "Packer"],
  ["Fast bump", "Fast Bump"],
  ["Fast rebound", "Fast Rebound"],
  ["Slow bump", "Slow Bump"],
  ["Slow rebound", "Slow Rebound"],
  ["Spring rate", "Spring Rate"],
  ["Ride height", "Ride Height"],
];

// { name, sheet (bytes), sheetName, message, line }: `line` is the 1-based
// sheet line the message comes from (the line after the last for a label the
// sheet lacks), or null when it comes from no line.
export const failingSheets = [
  {
    name: "no circuit line",
    sheet: withLine("Circuit:", () => "Track: Belgium"),
    message: 'Error: Cannot find "Circuit:" field\n',
    line: 27,
  },
  {
    name: "no wings line",
    sheet: withLine("Wings:", (line) => line.replace("Wings:", "wings:")),
    message: 'Error: Cannot find "Wings:" field\n',
    line: 27,
  },
  {
    name: "one packers line only",
    sheet: withLine("Packers (mm)             23", (line) => ` ${line}`),
    message: 'Error: Cannot find "Packers (mm)" field\n',
    line: 27,
  },
  {
    name: "wings",
    sheet: withLine("Wings:", (line) => line.replace("14F/11R", "14 F/11R")),
    message: "Error: Unable to obtain Wing information\n",
    line: 5,
  },
  {
    name: "gears",
    sheet: withLine("Wings:", (line) => line.replace("13,17,", "13 ,17,")),
    message: "Error: Unable to obtain gear information\n",
    line: 5,
  },
  {
    name: "brake",
    sheet: withLine("Wings:", (line) => line.replace("56.5", "hard")),
    message: "Error: Unable to obtain Brake information\n",
    line: 5,
  },
  {
    name: "front anti-roll",
    sheet: spoiled("Packers (mm)", 40),
    message: "Error: Unable to obtain Front Anti-Roll information\n",
    line: 8,
  },
  {
    name: "rear anti-roll",
    sheet: spoiled("Anti-roll bar (rear)", 41),
    message: "Error: Unable to obtain Rear Anti-Roll information\n",
    line: 24,
  },
  ...axleItems.flatMap(([start, item]) =>
    ["Front", "Rear"].map((axle, nth) => ({
      name: `${axle.toLowerCase()} ${item.toLowerCase()}, second column`,
      sheet: spoiled(start, 55, nth),
      message: `Error: Unable to obtain ${axle} ${item} information\n`,
      line: lineOf(start, nth),
    })),
  ),
  {
    name: "a sheet name too short for a setup name",
    sheet: exampleSheet,
    sheetName: "ab",
    message: "Error: Cannot make a setup file name from AB\n",
    line: null,
  },
  {
    name: "a sheet whose setup name is its own",
    sheet: exampleSheet,
    sheetName: "lap.cst",
    message: "Error: Setup file LAP.CST would replace the sheet\n",
    line: null,
  },
];

// The first column's value spoiled too, for the front packers: the second
// column is then never read.
failingSheets.push({
  name: "front packer, first column",
  sheet: spoiled("Packers (mm)", 25),
  message: "Error: Unable to obtain Front Packer information\n",
  line: 8,
});

// The example sheet keeps every value as written, so that a sheet made from
// it starts with no marks.
export const cleanSheet = exampleSheet;

// The example with its front spring rate and ride heights written as the
// file does not keep them, as doc/sheet.md shows it: 1349 (held as 1340),
// 25.5 and 27.9 (25 and 27), three values marked.
export const markedSheet = edited(
  ["Spring rate", (line) => line.replace(/1340$/, "1349")],
  ["Ride height", (line) => line.replace("25  ", "25.5").replace(/27$/, "27.9")],
);

// Sheets that convert: { name, sheet }. What the page marks on each is held to
// what `vardle --check` marks.
export const convertingSheets = [
  { name: "the example sheet", sheet: exampleSheet },
  { name: "the example with values the file keeps otherwise", sheet: markedSheet },
  {
    name: "the example sheet with CR LF line ends",
    sheet: Buffer.from(exampleSheet.toString("latin1").replaceAll("\n", "\r\n"), "latin1"),
  },
  {
    // Reals the two readings must round alike: the brake rounds onto a step,
    // a ride height onto 128 (held as 0), one has an exponent.
    name: "reals that round onto a step",
    sheet: edited(
      ["Wings:", (line) => line.replace("56.5", "50.12499999")],
      ["Ride height", put(24, "127.999999999 ")],
      ["Ride height", put(55, "2.5e1"), 1],
    ),
  },
  {
    // Big enough that the module's memory grows during the conversion.
    name: "a long log with the sheet at its end",
    sheet: Buffer.concat([
      Buffer.from(
        Array.from({ length: 200_000 }, (_, n) => `log line ${n}: nothing to see\n`).join(""),
      ),
      exampleSheet,
    ]),
  },
  {
    name: "values the file cannot hold as written",
    sheet: edited(
      ["Circuit:", () => "Circuit: Zolder"],
      ["Wings:", (line) => line.replace("28,31", "28,300").replace("56.5", "90")],
      ["Packers (mm)", put(40, "600 ")],
      ["Fast bump", put(25, "-1")],
      ["Spring rate", put(55, "2560")],
      ["Ride height", put(55, "130 "), 1],
    ),
  },
];

// That sheet with one warning: the brake written with a decimal comma,
// which the converter reads as 58 and the rest not at all.
export const oneWarningSheet = Buffer.from(
  cleanSheet.toString("latin1").replace("Brake bal:   56.5", "Brake bal:   58,5"),
  "latin1",
);

// A setup file's first 80 bytes with the checksum words that make it sound.
export function summed(file) {
  const sound = Buffer.from(file);
  let byteSum = 0;
  let rotatingSum = 0;
  for (let at = 0; at < 80; ++at) {
    byteSum = (byteSum + sound[at]) & 0xffff;
    rotatingSum = ((((rotatingSum << 3) | (rotatingSum >> 13)) & 0xffff) + sound[at]) & 0xffff;
  }
  sound.writeUInt16LE(byteSum, 80);
  sound.writeUInt16LE(rotatingSum, 82);
  return sound;
}

// A sound setup file with `changes` ([offset, byte]) made to `file`.
export function changedSetup(file, ...changes) {
  const changed = Buffer.from(file);
  for (const [offset, byte] of changes) {
    changed[offset] = byte;
  }
  return summed(changed);
}

// Characters a line does not show, in a sheet that converts: a byte-order
// mark before the first line (a line no label is looked for on), a tab in
// place of the space before an axle value (one column, as the converter
// counts it) and a no-break space stuck to a spring rate, in UTF-8.
export const unseenSheet = Buffer.concat([
  Buffer.from("\ufeff", "utf8"),
  edited(["Fast bump", put(24, "\t")], ["Spring rate", put(28, "\xc2\xa0")]),
]);

// The example sheet with a no-break space stuck to a spring rate in one
// byte, as Latin-1 writes it: not UTF-8.
export const latin1Sheet = edited(["Spring rate", put(28, "\xa0")]);
