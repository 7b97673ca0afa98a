// Every text the page's script writes, in one place. What the check finds,
// its counts, its marks, its severities, the names of the characters nobody
// sees and the listing's headings are the module's words: none of them
// stands here, and the page shows them as the module gives them.

// How the status names a sheet, by where it came from.
const sources = {
  template: () => "The template",
  pasted: () => "The pasted text",
  edited: () => "The edited sheet",
  setup: (from) => `The sheet decoded from ${from}`,
  file: (from) => from,
};

export const texts = {
  loading: "Loading the converter\u2026",
  ready: "Ready: choose, drop or paste a sheet, or a setup file.",
  broken: (why) => `The converter could not be loaded: ${why}`,
  waiting: (name) => `Loading the converter; ${name} is taken once it has loaded.`,

  // The outcome, first words of the status.
  source: ({ kind, from }) => sources[kind](from),
  converted: (sheet, setupName) => `${sheet} converted: ${setupName} is ready.`,
  failed: (sheet) => `${sheet} could not be converted:`,
  toFill: (sheet) => `${sheet} is being filled in:`,
  refused: (name, kept) =>
    kept
      ? `${name} is not a sheet or a setup file; the text box still holds ${kept}`
      : `${name} is not a sheet or a setup file`,
  timing: (took) => `Converted in ${took.toFixed(1)} ms.`,
  // A blank of the template, in place of the severity the check gives it
  // while the sheet is being filled in.
  toFillSeverity: "to fill",
  moreFindings: (count) => `and ${count} more`,
  differs: (made, from, at) =>
    `The download, ${made}, will differ from ${from} at ${at}, and so in its checksum: ` +
    "no sheet can write what the file holds there, and the sheet gives the nearest it can:",

  // The downloads, and the name beside them.
  download: (fileName, warned) => (warned ? `Download ${fileName} anyway` : `Download ${fileName}`),
  downloadSheet: (fileName) => `Download the sheet, ${fileName}`,
  namedAfterCircuit: "Named after its circuit; type a name to give it another.",
  unnamed: "Named so until its circuit is filled in; type a name to give it another.",
  // The name a sheet gets from its circuit, and before it has one.
  circuitName: (circuit) => `${circuit.toLowerCase().replaceAll(" ", "-")}.txt`,
  unnamedNames: { template: "template.txt", pasted: "pasted.txt" },

  // The text box.
  tooLong: (name) =>
    `${name} is too long to edit here; what is typed here is converted as a sheet of its own.`,
  scrollsSideways: "The text box scrolls sideways: its lines are wider than it.",
  noRoom:
    "That key would move the values after this one: the value's place and the spaces after " +
    "it are full.",
  noLineBreak: "A line break inside a value's place would move the value: put it elsewhere.",

  // The form.
  carLegend: "Circuit, wings, gears and brake",
  axleLegend: (block) => `${block[0].toUpperCase()}${block.slice(1)} axle`,
  noChoice: "\u2014",
  oneOf: (count) => `one of ${count}`,

  // The sheet as read, and the listing.
  endOfSheet: "(end of the sheet)",
  leftOut: (count) => `(${count} lines left out)`,
  messageLine: "the message comes from this line",
  listingHolds: "What the setup file holds",
  listingGives: "What the sheet gives",
  nothing: "nothing",
  see: "see ",
};
