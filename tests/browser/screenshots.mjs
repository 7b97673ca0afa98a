// Writes screenshots of the page to look at: a converted sheet, a failed one
// and the phone-sized view. Usage: node screenshots.mjs OUTPUT_DIR
import { mkdirSync } from "node:fs";
import { join } from "node:path";

import { launchBrowser, openPage, serve } from "./harness.mjs";
import { convertingSheets, failingSheets } from "./sheets.mjs";

const out = process.argv[2] ?? "screenshots";
const named = (part) => convertingSheets.find((sheet) => sheet.name.includes(part));
mkdirSync(out, { recursive: true });
const server = await serve();
const browser = await launchBrowser();
try {
  const shots = [
    ["converted", { width: 1280, height: 900 }, named("the example"), "belgium.txt"],
    ["marked", { width: 1280, height: 900 }, named("cannot hold"), "belgium.txt"],
    ["failed", { width: 1280, height: 900 }, failingSheets.find((sheet) => sheet.name.startsWith("front fast bump")), "lap.txt"],
    ["phone", { width: 390, height: 844 }, named("cannot hold"), "belgium.txt"],
    ["long", { width: 1280, height: 900 }, named("long log"), "log.txt"],
  ];
  for (const [name, viewport, sheet, sheetName] of shots) {
    const { context, page } = await openPage(browser, server.url, { viewport });
    await page.setInputFiles("#file-input", { name: sheetName, mimeType: "text/plain", buffer: sheet.sheet });
    await page.waitForSelector("body[data-state=converted], body[data-state=failed]");
    await page.screenshot({ path: join(out, `${name}.png`), fullPage: true });
    await context.close();
  }
} finally {
  await browser.close();
  server.stop();
}
