// Writes screenshots of the page to look at: a converted sheet, a marked one,
// one with characters its lines do not show, a failed one with its column ruler and its listing, a setup file decoded,
// one with bytes no sheet can write, a file named as its own setup file that
// is none, the outcome at 1280x800, a sheet with one warning there and on a
// phone, and the phone-sized view with its scrolling hint.
// Usage: node screenshots.mjs OUTPUT_DIR
import { mkdirSync } from "node:fs";
import { join } from "node:path";

import { convertNatively } from "./converters.mjs";
import { launchBrowser, openPage, serve } from "./harness.mjs";
import {
  changedSetup,
  convertingSheets,
  exampleSheet,
  failingSheets,
  oneWarningSheet,
  unseenSheet,
} from "./sheets.mjs";

const out = process.argv[2] ?? "screenshots";
const named = (part) => convertingSheets.find((sheet) => sheet.name.includes(part));
const failing = (name) => failingSheets.find((sheet) => sheet.name === name);
const setupFile = convertNatively(exampleSheet, "belgium.txt").file;
mkdirSync(out, { recursive: true });
const server = await serve();
const browser = await launchBrowser();
const wide = { width: 1280, height: 900 };
const laptop = { width: 1280, height: 800 };
try {
  // [name, viewport, bytes, file name, whole page or the viewport only]
  const shots = [
    ["converted", wide, named("the example").sheet, "belgium.txt", true],
    ["marked", wide, named("cannot hold").sheet, "belgium.txt", true],
    ["unseen", wide, unseenSheet, "belgium.txt", true],
    ["failed", wide, failing("front spring rate, second column").sheet, "lap.txt", true],
    ["setup-file", wide, setupFile, "BELGIUM.CST", true],
    ["warnings", wide, changedSetup(setupFile, [5, 20], [76, 11]), "ODD.CST", false],
    ["refused", wide, Buffer.alloc(0), "lap.cst", false],
    ["laptop", laptop, named("the example").sheet, "belgium.txt", false],
    ["one-warning", laptop, oneWarningSheet, "monaco.txt", false],
    ["one-warning-phone", { width: 390, height: 844 }, oneWarningSheet, "monaco.txt", false],
    ["phone", { width: 390, height: 844 }, named("cannot hold").sheet, "belgium.txt", true],
    ["long", wide, named("long log").sheet, "log.txt", true],
  ];
  for (const [name, viewport, bytes, fileName, fullPage] of shots) {
    const { context, page } = await openPage(browser, server.url, { viewport });
    await page.setInputFiles("#file-input", {
      name: fileName,
      mimeType: "application/octet-stream",
      buffer: bytes,
    });
    await page.waitForSelector(
      "body[data-state=converted], body[data-state=failed], body[data-state=to-fill], body[data-state=refused]",
    );
    await page.screenshot({ path: join(out, `${name}.png`), fullPage });
    await context.close();
  }
} finally {
  await browser.close();
  server.stop();
}
