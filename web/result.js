// The result: what became of the sheet (the live region, which says each
// outcome once), what the check found first, the name the setup file is
// made under and, beside it, the downloads; and the same outcome and
// downloads again at the end of the form, where a phone's reader gets to
// after filling it in.
import { drawOnce, element, say } from "./dom.js";
import { placeLink } from "./listing.js";
import { onALine } from "./outcome.js";
import { texts } from "./texts.js";

// The findings listed at the top of the result; the rest are counted.
const findingsListed = 5;

const byId = (id) => document.getElementById(id);

// A path's last part: the file's own name, with no directory (a name typed
// on the page may have either kind of slash).
export function fileNameOf(path) {
  return path.split(/[\\/]/).pop();
}

// Where the sheet came from, as the status names it.
function sourceOf(sheet) {
  const { kind, from } = sheet.origin;
  const edited = sheet.edited && (kind === "file" || kind === "setup");
  return texts.source(edited ? { kind: "edited" } : { kind, from });
}

// The status's first words.
function statusText(state, view) {
  if (state.phase === "loading") {
    return state.waiting && !state.waiting.template
      ? texts.waiting(state.waiting.name)
      : texts.loading;
  }
  if (state.phase === "broken") {
    return texts.broken(state.why);
  }
  if (state.refusal) {
    const kept = state.sheet && state.sheet.inBox ? view.converted?.name : null;
    return texts.refused(state.refusal.name, kept);
  }
  if (!view.answer) {
    return texts.ready;
  }
  const source = sourceOf(state.sheet);
  if (view.kind === "converted") {
    return texts.converted(source, view.answer.setupName);
  }
  return view.kind === "to-fill" ? texts.toFill(source) : texts.failed(source);
}

// What the check found, first: each finding's weight, item, words and
// place, as the module gives them.
function findingItems(view, actions) {
  return view.check.findings.slice(0, findingsListed).map((found, index) => {
    const shown = view.severity(found);
    const item = element("li", `finding ${shown}`);
    item.append(
      element("span", "severity", shown === "to-fill" ? texts.toFillSeverity : found.severity),
    );
    if (found.item) {
      item.append(element("span", "finding-item", found.item));
    }
    item.append(element("span", "finding-text", found.text));
    if (onALine(found)) {
      item.append(placeLink(found, index, actions));
    }
    return item;
  });
}

// Offers `bytes` as `fileName` from each of `links`, or hides them for no
// bytes; what they offered before is let go.
function offer(links, bytes, fileName, label, type) {
  if (links[0].href.startsWith("blob:")) {
    URL.revokeObjectURL(links[0].href);
  }
  const address = bytes ? URL.createObjectURL(new Blob([bytes], { type })) : null;
  for (const link of links) {
    if (address) {
      link.href = address;
      link.download = fileName;
      link.textContent = label;
    } else {
      link.removeAttribute("href");
    }
    link.hidden = !address;
  }
}

// The setup file and the sheet, each offered from its links.
function offerDownloads(state, view) {
  const { answer } = view;
  const warned =
    Boolean(view.check) && view.check.findings.some((found) => found.severity === "warning");
  // A name typed with a directory keeps it in the setup name, as the command
  // line does; a download can only have the file's own name.
  const setupName = answer && answer.ok ? fileNameOf(answer.setupName) : "";
  offer(
    [byId("download"), byId("download-end")],
    answer && answer.ok ? new Uint8Array(answer.file) : null,
    setupName,
    texts.download(setupName, warned),
    "application/octet-stream",
  );
  const sheetName = view.converted ? fileNameOf(view.converted.name) : "";
  offer(
    [byId("download-sheet"), byId("download-sheet-end")],
    view.converted ? state.sheet.bytes : null,
    sheetName,
    texts.downloadSheet(sheetName),
    "text/plain",
  );
}

// The sheet decoded from a setup file, while unchanged: the setup file's
// warnings, and where the download will differ from it.
function sayUnwritable(state, view) {
  const unwritable = view.converted && !state.sheet.edited ? state.sheet.unwritable : null;
  const warned = Boolean(unwritable) && unwritable.warnings.length > 0 && !state.refusal;
  const differs = warned && unwritable.at.length > 0 && view.answer.ok;
  say(
    byId("differs"),
    differs
      ? texts.differs(fileNameOf(view.answer.setupName), unwritable.from, unwritable.atWords)
      : "",
  );
  const warnings = byId("warnings");
  const shown = warned ? unwritable.warnings : [];
  if ([...warnings.children].map((item) => item.textContent).join("\n") !== shown.join("\n")) {
    warnings.replaceChildren(...shown.map((warning) => element("li", "", warning)));
  }
  if (warnings.hidden !== (shown.length === 0)) {
    warnings.hidden = shown.length === 0;
  }
}

export function renderResult(state, view, actions) {
  const said = statusText(state, view);
  say(byId("status-text"), said);
  const { answer, check } = view;
  let message = "";
  if (state.refusal) {
    message = state.refusal.message;
  } else if (view.kind === "failed") {
    message = answer.message;
  }
  say(byId("message"), message.replace(/\n$/, ""));
  say(byId("summary"), check && !state.refusal ? check.summary : "");
  sayUnwritable(state, view);

  const findings = byId("findings");
  drawOnce(findings, view.converted, () => (check ? findingItems(view, actions) : []));
  findings.hidden = !check || check.findings.length === 0;
  const more = check ? check.findings.length - findingsListed : 0;
  say(byId("more-findings"), more > 0 ? texts.moreFindings(more) : "");
  // Outside the live region: it changes at every key.
  say(
    byId("timing"),
    answer && answer.ok && !state.refusal ? texts.timing(view.converted.took) : "",
  );

  const name = byId("sheet-name");
  if (name !== document.activeElement) {
    name.value = view.converted ? view.converted.name : state.sheet ? state.sheet.name : "";
  }
  let note = "";
  if (view.converted && !state.sheet.named) {
    note = view.converted.fromCircuit ? texts.namedAfterCircuit : texts.unnamed;
  }
  say(byId("name-note"), note);

  if (byId("download").drawnFor !== view.converted) {
    byId("download").drawnFor = view.converted;
    offerDownloads(state, view);
  }
  // The same outcome at the end of the form, not read out again.
  byId("outcome-end").hidden = !view.converted && !state.refusal;
  say(byId("status-end"), said);
}

export function wireResult(actions) {
  byId("sheet-name").addEventListener("input", (event) => actions.rename(event.target.value));
}
