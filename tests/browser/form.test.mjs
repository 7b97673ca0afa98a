// The page's form: laid out as the sheet is and named as the listing names
// the items, one sheet with the text area (a value set in the form is
// written into the text in its blank, and the text fills the form back),
// typing into a blank that keeps the columns, the page's mends around it,
// and axe-core's checks of every state, on a desktop and a phone.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { test } from "node:test";

import { checkNatively, convertNatively, decodeNatively, markedValues } from "./converters.mjs";
import { converting, download, servedPage, upload } from "./harness.mjs";
import { changedSetup, examplesDir, exampleSheet } from "./sheets.mjs";

const bounded = { timeout: 90_000 };
const template = readFileSync(`${examplesDir}template.txt`);

const served = servedPage();

const controls = "#sheet-form input, #sheet-form select";

// Each control's accessible name and value, in the form's order.
function formValues(page) {
  return page.locator(controls).evaluateAll((all) =>
    all.map((control) => [control.getAttribute("aria-label"), control.value]),
  );
}

// The value each text field of an empty form is given: within its item's
// range, and for the spring rates one the file holds otherwise.
function valueFor(name, index) {
  if (name === "Brake") {
    return "56.5";
  }
  if (name.includes("Spring Rate")) {
    return name.endsWith("left") ? "1349" : "1200";
  }
  if (name.includes("Ride Height")) {
    return "25";
  }
  return String(10 + index);
}

// Sets every control of the form, each a conversion.
async function fillForm(page) {
  const names = await page
    .locator(controls)
    .evaluateAll((all) => all.map((control) => [control.getAttribute("aria-label"), control.tagName]));
  for (const [index, [name, tag]] of names.entries()) {
    const control = page.locator(`[aria-label="${name}"]`);
    if (tag === "SELECT") {
      const choices = await control.locator("option").evaluateAll((all) => all.map((o) => o.value));
      await converting(page, () => control.selectOption(choices[4]));
    } else {
      await converting(page, () => control.fill(valueFor(name, index)));
    }
  }
}

test("the form is laid out as the sheet is, each control named as the listing names it", bounded, async () => {
  const { context, page } = await served.open();
  const names = (await formValues(page)).map(([name]) => name);
  const gears = [1, 2, 3, 4, 5, 6].map((gear) => `Gears ${gear}`);
  const axle = (side) =>
    ["Packers", "Fast Bump", "Fast Rebound", "Slow Bump", "Slow Rebound", "Spring Rate", "Ride Height"]
      .flatMap((item) => [`${side} ${item} left`, `${side} ${item} right`]);
  assert.deepEqual(names, [
    "Circuit",
    "Wings front",
    "Wings rear",
    ...gears,
    "Brake",
    "Front Anti-Roll",
    ...axle("Front"),
    ...axle("Rear"),
    "Rear Anti-Roll",
  ]);
  // The circuit is a list of the sixteen names, each anti-roll a list of
  // its stiffnesses, as the template lists them.
  const options = (name) =>
    page.locator(`[aria-label="${name}"] option`).evaluateAll((all) => all.slice(1).map((o) => o.value));
  const circuits = await options("Circuit");
  const listed = template
    .toString("latin1")
    .match(/circuit +([^;]+?), with these capitals/s)[1]
    .replace(/\s+/g, " ");
  assert.equal(listed, `${circuits.slice(0, -1).join(", ")} or ${circuits.at(-1)}`);
  const stiffnesses = [0, 500, 1000, 1500, 2000, 3000, 4000, 5500, 7500, 10000, 12500];
  assert.deepEqual(await options("Front Anti-Roll"), stiffnesses.map(String));
  assert.deepEqual(await options("Rear Anti-Roll"), stiffnesses.map((s) => String(s / 10)));
  // The axles are tables of left and right fields.
  for (const axleName of ["Front", "Rear"]) {
    const table = page.locator("#sheet-form fieldset", { hasText: `${axleName} axle` }).locator("table");
    assert.deepEqual(await table.locator("thead th").allTextContents(), ["Item", "left", "right"]);
    assert.equal(await table.locator(`tbody tr`).count(), 7);
  }
  // Each field says the range its file keeps as written, from the module.
  const rangeOf = (name) =>
    page.locator(`[aria-label="${name}"]`).evaluate((control) =>
      control
        .getAttribute("aria-describedby")
        .split(" ")
        .map((id) => document.getElementById(id).textContent),
    );
  assert.deepEqual(await rangeOf("Front Spring Rate left"), ["0 to 2550", ""]);
  assert.deepEqual(await rangeOf("Brake"), ["50 to 81.875", ""]);
  await context.close();
});

test("every control of an empty form set gives the command line's file for the text shown", bounded, async () => {
  const { context, page, problems } = await served.open();
  await fillForm(page);
  const shown = await page.inputValue("#paste");
  const sheet = Buffer.from(shown, "utf8");
  assert.equal(await page.getAttribute("body", "data-state"), "converted");
  // The template filled in is named after its circuit, Monaco.
  assert.equal(await page.inputValue('[aria-label="Circuit"]'), "Monaco");
  const native = convertNatively(sheet, "monaco.txt");
  assert.ok(native.ok, native.message);
  const file = await download(page, "#download");
  assert.equal(file.name, "MONACO.CST");
  assert.deepEqual(file.bytes, native.file);
  assert.deepEqual((await download(page, "#download-sheet")).bytes, sheet);
  // The values stand in the template's blanks, right-aligned: the text is
  // the template with its underscores filled, every other byte kept.
  assert.equal(shown.length, template.length);
  const differing = [...shown].flatMap((character, at) =>
    character === template.toString("latin1")[at] ? [] : [template.toString("latin1")[at]],
  );
  assert.deepEqual([...new Set(differing)], ["_"]);
  // eslint-disable-next-line no-regex-spaces -- the listing's columns, as it shows them
  assert.match(shown, /\nSpring rate \(lb\/in\)     1349                           1200\n/);
  // The form holds what was set, and marks what --check marks: the spring
  // rates of 1349, which the file holds as 1340, each field as its finding
  // weighs, and says what the check found of it.
  const marked = await page
    .locator("#sheet-form .form-value.marked")
    .evaluateAll((all) =>
      all.map((value) => [
        value.querySelector("input, select").getAttribute("aria-label"),
        value.dataset.severity,
      ]),
    );
  const { check } = checkNatively(sheet, "pasted.txt");
  assert.deepEqual(
    marked,
    markedValues(check).map(({ item, label }) => [`${item} ${label}`, "warning"]),
  );
  assert.deepEqual(
    marked.map(([name]) => name),
    ["Front Spring Rate left", "Rear Spring Rate left"],
  );
  const found = check.findings.find((finding) => finding.item === "Front Spring Rate");
  assert.deepEqual(
    await page
      .locator('[aria-label="Front Spring Rate left"] ~ .keeps > span')
      .allTextContents(),
    ["File holds 1340", found.text],
  );
  // Only the fields the findings are about are marked.
  assert.equal(await page.locator("#sheet-form .form-value[data-severity=warning]").count(), 2);
  assert.deepEqual(problems, []);
  await context.close();
});

test("the form follows the text, and a setup file opened fills it", bounded, async () => {
  const { context, page, problems } = await served.open();
  await upload(page, exampleSheet, "belgium.txt");
  const value = (name) => page.inputValue(`[aria-label="${name}"]`);
  assert.equal(await value("Circuit"), "Belgium");
  assert.equal(await value("Gears 3"), "21");
  assert.equal(await value("Front Anti-Roll"), "5500");
  // Text typed in the box shows in the form, marks included.
  const text = exampleSheet.toString("latin1");
  await converting(page, () => page.fill("#paste", text.replace("Wings: 14F", "Wings: 20F")));
  assert.equal(await value("Wings front"), "20");
  await converting(page, () => page.fill("#paste", text.replace("Wings: 14F", "Wings: xxF")));
  assert.equal(
    await page.getAttribute('[aria-label="Wings front"]', "aria-invalid"),
    "true",
  );
  // A value set in the form goes into the text at its line and column, in
  // the line's own layout (the example's gears do not stand in the
  // template's blanks), and the rest of the text is kept.
  await converting(page, () => page.fill("#paste", text));
  await converting(page, () => page.fill('[aria-label="Gears 3"]', "5"));
  const edited = text.replace("13,17,21,25", "13,17, 5,25");
  assert.equal(await page.inputValue("#paste"), edited);
  assert.equal(await page.inputValue("#sheet-name"), "belgium.txt");
  assert.deepEqual(
    (await download(page, "#download")).bytes,
    convertNatively(Buffer.from(edited, "latin1"), "belgium.txt").file,
  );

  // A setup file: the form holds its values, from the sheet --decode gives.
  const setup = convertNatively(exampleSheet, "belgium.txt").file;
  await upload(page, setup, "BELGIUM.CST");
  const decoded = decodeNatively(setup, "BELGIUM.CST").out;
  assert.equal(await page.inputValue("#paste"), decoded);
  const values = Object.fromEntries(await formValues(page));
  assert.deepEqual(
    Object.entries(values).filter(([, shown]) => shown === ""),
    [],
  );
  assert.equal(values.Circuit, "Belgium");
  assert.equal(values["Wings rear"], "11");
  assert.equal(values["Gears 6"], "31");
  assert.equal(values.Brake, "56.5");
  assert.equal(values["Front Spring Rate right"], "1340");
  assert.equal(values["Rear Anti-Roll"], decoded.match(/Anti-roll bar \(rear\) +(\d+)/)[1]);
  // Set in the form, written into the read-back sheet's blank.
  await converting(page, () => page.fill('[aria-label="Rear Packers right"]', "7"));
  const lines = (await page.inputValue("#paste")).split("\n");
  const decodedLines = decoded.split("\n");
  const changed = lines.flatMap((line, at) => (line === decodedLines[at] ? [] : [[decodedLines[at], line]]));
  assert.equal(changed.length, 1);
  assert.equal(changed[0][1], `${changed[0][0].slice(0, 55)}  7`);
  assert.deepEqual(problems, []);
  await context.close();
});

test("a line the sheet lacks comes from the template, and too wide a value is refused", bounded, async () => {
  const { context, page } = await served.open();
  await converting(page, () => page.fill("#paste", "Circuit: Monaco\n"));
  await converting(page, () => page.fill('[aria-label="Brake"]', "60"));
  const shown = await page.inputValue("#paste");
  const wings = template.toString("latin1").match(/\nWings:.*\n/)[0];
  assert.equal(shown, `Circuit: Monaco\n${wings.replace("Brake:  ______", "Brake:      60")}`);
  // A character beyond the blank's width is refused with the module's
  // words, not dropped unsaid: the field and the text keep what fits.
  const brake = page.locator('[aria-label="Brake"]');
  await brake.fill("");
  await brake.pressSequentially("56.1234");
  assert.equal(await brake.inputValue(), "56.123");
  await page.waitForFunction(() => /56\.123\n/.test(document.getElementById("paste").value));
  assert.equal(
    await page.inputValue("#paste"),
    `Circuit: Monaco\n${wings.replace("Brake:  ______", "Brake:  56.123")}`,
  );
  assert.equal(
    await page.locator('[aria-label="Brake"] ~ .keeps .refused').textContent(),
    "At most 6 characters fit its blank",
  );
  assert.equal(await brake.getAttribute("aria-invalid"), "true");
  await context.close();
});

test("text pasted over the whole box is a new sheet, under its circuit's name", bounded, async () => {
  const { context, page } = await served.open({
    permissions: ["clipboard-read", "clipboard-write"],
  });
  await upload(page, exampleSheet, "belgium.txt");
  assert.equal(await page.inputValue("#sheet-name"), "belgium.txt");
  const text = exampleSheet.toString("latin1").replace("Wings: 14F", "Wings: 30F");
  await page.evaluate((copied) => navigator.clipboard.writeText(copied), text);
  await page.focus("#paste");
  await page.keyboard.press("Control+A");
  await converting(page, () => page.keyboard.press("Control+V"));
  assert.equal(await page.inputValue("#paste"), text);
  assert.equal(await page.inputValue("#sheet-name"), "belgium.txt");
  assert.equal(await page.locator("#status-text").textContent(), "The pasted text converted: BELGIUM.CST is ready.");
  const file = await download(page, "#download");
  assert.equal(file.name, "BELGIUM.CST");
  assert.deepEqual(file.bytes, convertNatively(Buffer.from(text, "latin1"), "belgium.txt").file);
  await context.close();
});

test("on a phone, the outcome of a file chosen comes into view", bounded, async () => {
  const { context, page } = await served.open({
    viewport: { width: 390, height: 844 },
    isMobile: true,
    hasTouch: true,
  });
  const setup = convertNatively(exampleSheet, "belgium.txt").file;
  for (const [bytes, name] of [
    [exampleSheet, "belgium.txt"],
    [setup, "BELGIUM.CST"],
    [Buffer.from("x"), "lap.cst"],
  ]) {
    await page.evaluate(() => window.scrollTo(0, 0));
    await upload(page, bytes, name);
    const box = await page.locator("#status-text").boundingBox();
    assert.ok(box && box.y >= 0 && box.y + box.height <= 844, `${name}: ${JSON.stringify(box)}`);
  }
  await context.close();
});

const axeScript = readFileSync(createRequire(import.meta.url).resolve("axe-core/axe.min.js"), "utf8");

test("axe-core finds nothing wrong with the form in any state", bounded, async () => {
  const setup = convertNatively(exampleSheet, "belgium.txt").file;
  const oneBlank = Buffer.from(exampleSheet.toString("latin1").replace("56.5", "____"), "latin1");
  for (const [viewport, touch] of [
    [{ width: 1280, height: 800 }, false],
    [{ width: 390, height: 844 }, true],
  ]) {
    const { context, page } = await served.open({
      viewport,
      isMobile: touch,
      hasTouch: touch,
      bypassCSP: true,
    });
    await page.addScriptTag({ content: axeScript });
    // The text box's caret in the first gear, and a key there.
    const inFirstGear = async (key) => {
      await page.evaluate(() => {
        const box = document.getElementById("paste");
        const at = box.value.indexOf("Gears: ") + 7;
        box.focus();
        box.setSelectionRange(at, at);
      });
      await page.keyboard.press(key);
    };
    const states = [
      ["empty", async () => {}],
      ["the template opened", () => converting(page, () => page.click("#template"))],
      ["a field's character refused", () => page.locator('[aria-label="Gears 1"]').pressSequentially("1234")],
      ["a setup file decoded", () => upload(page, changedSetup(setup, [5, 20]), "odd.cst")],
      ["a value marked", () => converting(page, () => page.fill('[aria-label="Front Spring Rate left"]', "1349"))],
      ["a key refused in the text box", () => inFirstGear("Enter")],
      ["a refused file, the sheet kept", () => upload(page, Buffer.from("x"), "lap.cst")],
      ["a blank left in a sheet", () => upload(page, oneBlank, "lap.txt")],
      ["a refused file, nothing kept", async () => {
        await page.reload();
        await page.waitForSelector("body[data-state=ready]");
        await page.addScriptTag({ content: axeScript });
        await upload(page, Buffer.from("x"), "lap.cst");
      }],
    ];
    for (const [state, reach] of states) {
      await reach();
      const { violations } = await page.evaluate(() => axe.run());
      assert.deepEqual(
        violations.map((v) => `${v.id}: ${v.nodes.map((node) => node.target).join(", ")}`),
        [],
        `${state} at ${viewport.width}`,
      );
    }
    await context.close();
  }
});
