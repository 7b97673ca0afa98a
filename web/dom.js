// What every part of the page draws with: an element made, and a text set
// only when it changes, so that a live region says each outcome once and
// an unchanged part is left alone.

export function element(tag, className, text) {
  const made = document.createElement(tag);
  if (className) {
    made.className = className;
  }
  if (text !== undefined) {
    made.textContent = text;
  }
  return made;
}

// Sets `part`'s text, and hides it when it says nothing.
export function say(part, text) {
  if (part.textContent !== text) {
    part.textContent = text;
  }
  if (part.hidden !== !text) {
    part.hidden = !text;
  }
}

// Replaces `part`'s children with `children` unless it already shows what
// `key` stands for: the key is kept on the element, so that a part drawn
// from an unchanged answer is not drawn again.
export function drawOnce(part, key, draw) {
  if (part.drawnFor === key) {
    return false;
  }
  part.drawnFor = key;
  part.replaceChildren(...draw());
  return true;
}

// How much a finding weighs, the heaviest first, as the page shows it: the
// check's severities, and a blank of a sheet being filled in, which is no
// error yet. A line or a field takes the class of its heaviest.
export const severities = ["error", "warning", "to-fill", "note"];

export function heaviest(levels) {
  return severities.find((level) => levels.includes(level));
}
