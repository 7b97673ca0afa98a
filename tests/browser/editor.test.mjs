// The page as an editor of fixed columns, on a desktop and on a phone with
// touch: keys that move no column inside a value's place, one step of undo
// per edit, a blank template greeted as one to fill, nothing covering what
// is edited and nothing wider than the screen, a refused file keeping the
// sheet being edited, the circuit's name for a sheet not named, and a form
// that shows what is written. Every download is the command line's
// conversion of the text shown.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { test } from "node:test";

import {
  checkNatively,
  checkSummaryNatively,
  convertNatively,
  decodeNatively,
} from "./converters.mjs";
import { converting, download, servedPage, upload } from "./harness.mjs";
import {
  cleanSheet,
  examplesDir,
  exampleSheet,
  failingSheets,
  latin1Sheet,
  oneWarningSheet,
  unseenSheet,
} from "./sheets.mjs";

const bounded = { timeout: 120_000 };
const template = readFileSync(`${examplesDir}template.txt`);

const sizes = [
  ["at 1280 by 800", { viewport: { width: 1280, height: 800 } }],
  [
    "at 390 by 844 with touch",
    { viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true },
  ],
];

const served = servedPage();

const shownText = (page) => page.inputValue("#paste");

// The setup file downloaded, held to the command line's conversion of the
// text shown under `sheetName`: its name and bytes.
async function downloadsTheTextShown(page, sheetName, what) {
  const native = convertNatively(Buffer.from(await shownText(page), "utf8"), sheetName);
  const file = await download(page, "#download");
  assert.equal(file.name, native.setupName, what);
  assert.deepEqual(file.bytes, native.file, what);
}

// Puts the text box's selection at `from` to `to`, columns of the line that
// starts with `start`: by a tap on a phone, as a person would give it the
// focus, then at the columns.
async function select(page, touch, start, from, to = from) {
  if (touch) {
    await page.locator("#paste").tap();
  }
  await page.evaluate(
    ([lineStart, fromColumn, toColumn]) => {
      const box = document.getElementById("paste");
      const at = box.value.indexOf(`\n${lineStart}`) + 1;
      box.focus();
      box.setSelectionRange(at + fromColumn, at + toColumn);
    },
    [start, from, to],
  );
}

// Each value's place in the check of `text`: "item label" to its column
// and its text as written.
function valuesOf(text) {
  const { check } = checkNatively(Buffer.from(text, "utf8"), "monaco.txt");
  return new Map(
    check.items.flatMap((item) =>
      item.values.map((value) => [
        `${item.name} ${value.label}`.trim(),
        `${value.column} ${value.written}`,
      ]),
    ),
  );
}

test(
  "Backspace, Delete and typing over a value keep every other value's bytes",
  bounded,
  async () => {
    for (const [at, options] of sizes) {
      const touch = Boolean(options.hasTouch);
      const { context, page, problems } = await served.open(options);
      await upload(page, cleanSheet, "monaco.txt");
      // [what, line start, columns selected, keys, the value changed, its text after]
      const edits = [
        [
          "Backspace twice after a value, and a shorter one typed",
          "Packers (mm)",
          [27, 27],
          ["Backspace", "Backspace", "1", "8"],
          "Front Packers left",
          "25 18",
        ],
        [
          "Delete over a value, and another typed where it stood",
          "Packers (mm)",
          [40, 40],
          [
            "Delete",
            "Delete",
            "Delete",
            "Delete",
            "ArrowLeft",
            "ArrowLeft",
            "ArrowLeft",
            "ArrowLeft",
            "4",
            "0",
            "0",
            "0",
          ],
          "Front Anti-Roll",
          "40 4000",
        ],
        [
          "a value selected and another typed over it",
          "Spring rate",
          [55, 59],
          ["1", "3", "5", "0"],
          "Front Spring Rate right",
          "55 1350",
        ],
      ];
      for (const [what, start, [from, to], keys, changed, written] of edits) {
        const beforeText = await shownText(page);
        await select(page, touch, start, from, to);
        for (const key of keys) {
          await page.keyboard.press(key);
        }
        await page.waitForFunction(
          (text) => document.getElementById("paste").value !== text,
          beforeText,
        );
        const afterText = await shownText(page);
        assert.equal(afterText.length, beforeText.length, `${what} ${at}`);
        const was = valuesOf(beforeText);
        const now = valuesOf(afterText);
        assert.equal(now.get(changed), written, `${what} ${at}`);
        for (const [value, place] of was) {
          if (value !== changed) {
            assert.equal(now.get(value), place, `${value}, after ${what} ${at}`);
          }
        }
      }
      await page.waitForFunction(() => document.body.dataset.state === "converted");
      await downloadsTheTextShown(page, "monaco.txt", at);
      assert.deepEqual(problems, []);
      await context.close();
    }
  },
);

test("each edit is one step of undo, the form's and the text box's alike", bounded, async () => {
  for (const [at, options] of sizes) {
    const touch = Boolean(options.hasTouch);
    const { context, page } = await served.open(options);
    await upload(page, cleanSheet, "monaco.txt");
    const original = await shownText(page);
    const brakeLine = async () =>
      (await shownText(page)).split("\n").find((line) => line.startsWith("Wings:"));
    // The form sets the brake to 60, a key at a time; Ctrl+Z in the text
    // box gives the brake back as it was, and redo sets it again.
    const brake = page.locator('[aria-label="Brake"]');
    await (touch ? brake.tap() : brake.click());
    await brake.fill("");
    await converting(page, () => brake.pressSequentially("60"));
    await page.waitForFunction(() => / 60\n/.test(document.getElementById("paste").value));
    assert.match(await brakeLine(), / 60$/, at);
    const set = await shownText(page);
    await select(page, touch, "Wings:", 0);
    await converting(page, () => page.keyboard.press("Control+Z"));
    assert.equal(await shownText(page), original, at);
    assert.equal(await brake.inputValue(), "56.5", at);
    await converting(page, () => page.keyboard.press("Control+Shift+Z"));
    assert.equal(await shownText(page), set, at);
    // Overtyping a value is one step; so is a word typed in a note.
    await select(page, touch, "Packers (mm)", 25, 27);
    await page.keyboard.type("18");
    await select(page, touch, "Driver notes", 13);
    await page.keyboard.type(" dry");
    await converting(page, () => page.keyboard.press("Control+Z"));
    assert.equal(
      await shownText(page),
      set.replace("Packers (mm)             20", "Packers (mm)             18"),
      at,
    );
    // (The value typed over its selection stays at its blank's first column.)
    await converting(page, () => page.keyboard.press("Control+Z"));
    assert.equal(await shownText(page), set, at);
    // Ctrl+Z in a field of the form is the same undo.
    await brake.focus();
    await converting(page, () => page.keyboard.press("Control+Z"));
    assert.equal(await shownText(page), original, at);
    await downloadsTheTextShown(page, "monaco.txt", at);
    await context.close();
  }
});

// What the page shows in red: an error anywhere it would show one.
const anyError =
  ".finding.error, #paste-marks .error, .form-value[data-severity=error], #sheet-view .failed, " +
  "#listing tr.unreadable:not(.to-fill), [aria-invalid=true], .ruler .missing";

test(
  "the blank template is one to fill, not an error; a blank left in a filled sheet is one",
  bounded,
  async () => {
    const { check } = checkNatively(template, "template.txt");
    const toFill = check.findings.filter((found) => found.kind === "not-filled-in");
    assert.equal(toFill.length, 19);
    for (const [at, options] of sizes) {
      const { context, page, problems } = await served.open(options);
      await converting(page, () => page.click("#template"));
      assert.equal(await page.getAttribute("body", "data-state"), "to-fill", at);
      assert.equal(
        await page.locator("#status-text").textContent(),
        "The template is being filled in:",
        at,
      );
      assert.equal(
        await page.locator("#summary").textContent(),
        checkSummaryNatively(template, "template.txt"),
        at,
      );
      assert.match(await page.locator("#summary").textContent(), /^19 values to fill/);
      assert.equal(await page.locator("#message").isVisible(), false, at);
      assert.equal(await page.locator(anyError).count(), 0, at);
      assert.deepEqual(
        await page.locator("#findings .severity").allTextContents(),
        ["to fill", "to fill", "to fill", "to fill", "to fill"],
        at,
      );
      // A value filled in leaves the rest to fill, still without an error.
      await converting(page, () => page.fill('[aria-label="Gears 1"]', "13"));
      assert.equal(await page.getAttribute("body", "data-state"), "to-fill", at);
      assert.equal(await page.locator(anyError).count(), 0, at);

      // A sheet filled in but for its brake, from a file: the blank is an
      // error, as the command line says, and no file is offered.
      const oneBlank = Buffer.from(
        cleanSheet.toString("latin1").replace("Brake bal:   56.5", "Brake bal:   ______"),
        "latin1",
      );
      await upload(page, oneBlank, "monaco.txt");
      const native = checkNatively(oneBlank, "monaco.txt").check.findings[0];
      assert.equal(native.kind, "not-filled-in");
      assert.equal(await page.getAttribute("body", "data-state"), "failed", at);
      const first = page.locator("#findings li").first();
      assert.equal(await first.locator(".severity").textContent(), "error", at);
      assert.equal(await first.locator(".finding-text").textContent(), native.text, at);
      assert.equal(await page.locator("#download").isVisible(), false, at);
      assert.deepEqual(problems, []);
      await context.close();
    }
  },
);

// A sheet whose spaces on its value lines are no-break spaces: its listing
// names each, and would be wider than a phone if it did not wrap.
const noBreakSheet = Buffer.from(
  cleanSheet
    .toString("latin1")
    .split("\n")
    .map((line) =>
      /^(Packers|Fast|Slow|Spring|Ride)/.test(line) ? line.replaceAll("  ", " \u00a0") : line,
    )
    .join("\n"),
  "utf8",
);

// Every control a person edits in, focused as the keyboard or a tap would:
// whether anything stands over its centre, and how far the page is wider
// than the screen.
function coverage(page) {
  return page.evaluate(() => {
    const covered = [];
    for (const control of document.querySelectorAll(
      "#paste, #sheet-name, #sheet-form input, #sheet-form select",
    )) {
      // Focused, and brought whole into view, as a tap or a scroll does.
      control.focus();
      control.scrollIntoView({ block: "nearest" });
      const box = control.getBoundingClientRect();
      const hit = document.elementFromPoint(box.x + box.width / 2, box.y + box.height / 2);
      if (hit !== control) {
        covered.push(`${control.id} under ${hit?.id || hit?.tagName}`);
      }
    }
    document.activeElement.blur();
    const root = document.documentElement;
    return { covered, wider: root.scrollWidth - root.clientWidth };
  });
}

test("nothing covers what is edited, and no state is wider than the screen", bounded, async () => {
  const setup = convertNatively(exampleSheet, "belgium.txt").file;
  const longLine = Buffer.from(
    exampleSheet.toString("latin1").replace("Tyres:", `${"x".repeat(120)} Tyres:`),
    "latin1",
  );
  const failing = failingSheets.find((sheet) => sheet.name === "front spring rate, second column");
  const damaged = Buffer.from(setup);
  damaged[60] ^= 1;
  const states = [
    ["the example sheet", (page) => upload(page, exampleSheet, "belgium.txt")],
    ["a no-break-space sheet", (page) => upload(page, noBreakSheet, "nbsp.txt")],
    ["characters a line does not show", (page) => upload(page, unseenSheet, "unseen.txt")],
    ["a Latin-1 sheet", (page) => upload(page, latin1Sheet, "latin.txt")],
    ["a failing sheet", (page) => upload(page, failing.sheet, "lap.txt")],
    ["a long line", (page) => upload(page, longLine, "long.txt")],
    ["a setup file", (page) => upload(page, setup, "BELGIUM.CST")],
    ["a refused file", (page) => upload(page, damaged, "LAP.BIN")],
    ["the template", (page) => converting(page, () => page.click("#template"))],
  ];
  for (const [at, options] of sizes) {
    const { context, page } = await served.open(options);
    const empty = await coverage(page);
    assert.deepEqual(empty, { covered: [], wider: 0 }, `the empty page ${at}`);
    for (const [state, reach] of states) {
      await reach(page);
      assert.deepEqual(await coverage(page), { covered: [], wider: 0 }, `${state} ${at}`);
    }
    if (options.hasTouch) {
      // On the phone the outcome and its download stand again at the end of
      // the form, within a screen of its last field; and the text box says
      // that it scrolls sideways.
      await upload(page, exampleSheet, "belgium.txt");
      const reach = await page.evaluate(() => {
        const fields = document.querySelectorAll("#sheet-form input, #sheet-form select");
        const last = fields[fields.length - 1];
        last.scrollIntoView({ block: "end" });
        const end = document.getElementById("download-end").getBoundingClientRect();
        return { below: end.top - last.getBoundingClientRect().bottom, bottom: end.bottom };
      });
      assert.ok(reach.below >= 0 && reach.below < 844 && reach.bottom > 0, JSON.stringify(reach));
      assert.equal(
        await page.locator("#status-end").textContent(),
        "belgium.txt converted: BELGIUM.CST is ready.",
      );
      assert.equal(await page.locator("#box-hint").isVisible(), true);
      const file = await download(page, "#download-end");
      assert.deepEqual(
        file.bytes,
        convertNatively(Buffer.from(await shownText(page), "utf8"), "belgium.txt").file,
      );
    }
    await context.close();
  }
});

test(
  "a refused file keeps the sheet being edited, and says so; no mark of an earlier sheet stays",
  bounded,
  async () => {
    const setup = Buffer.from(convertNatively(exampleSheet, "belgium.txt").file);
    const damaged = Buffer.from(setup);
    damaged[60] ^= 1;
    const refused = decodeNatively(damaged, "LAP.BIN");
    assert.equal(refused.status, 1);
    const failing = failingSheets.find(
      (sheet) => sheet.name === "front spring rate, second column",
    );
    for (const [at, options] of sizes) {
      const { context, page } = await served.open(options);
      // Refused with nothing in the box: only the refusal.
      await upload(page, damaged, "LAP.BIN");
      assert.equal(
        await page.locator("#status-text").textContent(),
        "LAP.BIN is not a sheet or a setup file",
        at,
      );
      assert.equal(await page.locator("#panes").isVisible(), false, at);
      // A failing sheet, then a sheet that converts: nothing of the first
      // stays marked.
      await upload(page, failing.sheet, "lap.txt");
      assert.equal(await page.locator(".ruler .missing").count(), 2, at);
      await upload(page, oneWarningSheet, "monaco.txt");
      assert.equal(
        await page.locator(".ruler .missing, #sheet-view .failed, #paste-marks .error").count(),
        0,
        at,
      );
      // Edited, then a refused file: the edit, the name and the form stay.
      await select(page, Boolean(options.hasTouch), "Driver notes", 13);
      await converting(page, () => page.keyboard.type(" wet"));
      const kept = await shownText(page);
      await upload(page, damaged, "LAP.BIN");
      assert.equal(await page.getAttribute("body", "data-state"), "refused", at);
      assert.equal(
        await page.locator("#status-text").textContent(),
        "LAP.BIN is not a sheet or a setup file; the text box still holds monaco.txt",
        at,
      );
      assert.equal(await page.locator("#message").textContent(), refused.err.trimEnd(), at);
      assert.equal(await shownText(page), kept, at);
      assert.equal(await page.inputValue("#sheet-name"), "monaco.txt", at);
      assert.equal(await page.inputValue('[aria-label="Circuit"]'), "Belgium", at);
      await downloadsTheTextShown(page, "monaco.txt", at);
      // The next edit is the kept sheet's, and the refusal is said no more.
      await select(page, Boolean(options.hasTouch), "Driver notes", 13);
      await converting(page, () => page.keyboard.type("!"));
      assert.match(
        await page.locator("#status-text").textContent(),
        /^The edited sheet converted: MONACO\.CST/,
        at,
      );
      await context.close();
    }
  },
);

test(
  "a sheet not named downloads under its circuit's name, beside the name field",
  bounded,
  async () => {
    const filled = template
      .toString("latin1")
      .replace("Circuit: _____________", "Circuit: Monaco")
      .replace(/_+/g, (blank) => " ".repeat(blank.length - 1) + "1");
    assert.ok(convertNatively(Buffer.from(filled, "latin1"), "monaco.txt").ok);
    for (const [at, options] of sizes) {
      const { context, page } = await served.open(options);
      // The template, filled in, and a paste: named after the circuit.
      await converting(page, () => page.click("#template"));
      await converting(page, () => page.fill("#paste", filled));
      assert.equal(await page.inputValue("#sheet-name"), "monaco.txt", at);
      await downloadsTheTextShown(page, "monaco.txt", at);
      await page.focus("#paste");
      await page.keyboard.press("Control+A");
      await converting(page, () => page.keyboard.insertText(exampleSheet.toString("latin1")));
      await downloadsTheTextShown(page, "belgium.txt", at);
      // The name field stands beside the download.
      const name = await page.locator("#sheet-name").boundingBox();
      const offered = await page.locator("#download").boundingBox();
      const apart = Math.abs(name.y + name.height / 2 - (offered.y + offered.height / 2));
      assert.ok(
        apart < 60,
        `${at}: the name at ${JSON.stringify(name)}, the download at ${JSON.stringify(offered)}`,
      );
      // A name typed is kept; none typed, the circuit's again.
      await converting(page, () => page.fill("#sheet-name", "qualifying.txt"));
      await downloadsTheTextShown(page, "qualifying.txt", at);
      await converting(page, () => page.fill("#sheet-name", ""));
      await downloadsTheTextShown(page, "belgium.txt", at);
      await context.close();
    }
  },
);

test(
  "the form shows what is written, refuses a character too many with a word, and takes keys at once",
  bounded,
  async () => {
    for (const [at, options] of sizes) {
      const touch = Boolean(options.hasTouch);
      const { context, page } = await served.open(options);
      await converting(page, () => page.click("#template"));
      const field = (name) => page.locator(`[aria-label="${name}"]`);
      // Keys typed right after a tap or a click reach the field.
      for (const [name, value] of [
        ["Gears 1", "13"],
        ["Gears 2", "17"],
        ["Gears 3", "21"],
      ]) {
        await (touch ? field(name).tap() : field(name).click());
        await page.keyboard.type(value);
        assert.equal(await field(name).inputValue(), value, `${name} ${at}`);
      }
      // Gear 4 left empty, 23 typed in gear 5: the text holds it, and so does
      // the field once left, with what kept it from being read.
      await (touch ? field("Gears 5").tap() : field("Gears 5").click());
      await converting(page, () => page.keyboard.type("23"));
      await page.keyboard.press("Tab");
      await page.waitForFunction(() => / 23,/.test(document.getElementById("paste").value));
      const text = await shownText(page);
      assert.match(
        text.split("\n").find((line) => line.startsWith("Wings:")),
        /13, 17, 21,___, 23,___/,
      );
      assert.equal(await field("Gears 5").inputValue(), "23", at);
      const gear4 = checkNatively(Buffer.from(text, "utf8"), "x.txt").check.findings.find(
        (found) => found.item === "Gears" && found.value === "4",
      );
      assert.deepEqual(
        await page.locator('[aria-label="Gears 5"] ~ .keeps .finding-text').allTextContents(),
        [gear4.text],
        at,
      );
      // A fourth digit in a gear's three is refused, and said so.
      await (touch ? field("Gears 6").tap() : field("Gears 6").click());
      await page.keyboard.type("1234");
      assert.equal(await field("Gears 6").inputValue(), "123", at);
      assert.equal(
        await page.locator('[aria-label="Gears 6"] ~ .keeps .refused').textContent(),
        "At most 3 characters fit its blank",
        at,
      );
      await context.close();
    }
  },
);
