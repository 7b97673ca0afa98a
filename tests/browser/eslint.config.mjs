// The checks the page's JavaScript and these tests are held to (.ci/run's
// lint stage): ESLint's recommended set, and rules for the faults this code
// can make: a loose comparison of a byte or a state, a name that hides
// another (the text area beside the bytes it stands for), a global meant as
// a local, a placeholder left in a plain string. Each group of files is
// given the globals of where it runs, and no more.
//
// Run from the top of the tree, which holds both web/ and tests/browser/:
// npm run lint.
import js from "@eslint/js";
import globals from "globals";

const faults = {
  "array-callback-return": "error",
  eqeqeq: ["error", "always"],
  "no-implicit-coercion": ["error", { allow: ["!!"] }],
  "no-self-compare": "error",
  "no-shadow": "error",
  "no-template-curly-in-string": "error",
  "no-unused-vars": ["error", { args: "after-used", caughtErrors: "all" }],
  // A `let` or `const` read at load before its line runs throws; a
  // function's body may name what is declared after it.
  "no-use-before-define": ["error", { functions: false, classes: true, variables: false }],
  "no-var": "error",
  "prefer-const": "error",
};

// Handlers take their event as a parameter; these names would otherwise be
// the window's own, and the mistake would go unnoticed.
const windowNames = ["event", "name", "status", "length", "parent", "top"].map((name) => ({
  name,
  message: `the window's ${name}, not a local`,
}));

export default [
  { ...js.configs.recommended, files: ["web/*.js", "tests/browser/*.mjs"] },
  { files: ["web/*.js", "tests/browser/*.mjs"], rules: faults },
  {
    // The page's ES modules, strict as modules are. Their top-level names
    // are their own; one that a browser already has is refused
    // (no-redeclare's built-in globals), and so are the window's names
    // that a handler's parameter would otherwise stand for.
    files: ["web/*.js"],
    ignores: ["web/service_worker.js"],
    languageOptions: { sourceType: "module", globals: globals.browser },
    rules: { "no-restricted-globals": ["error", ...windowNames] },
  },
  {
    // A plain script, strict on its own.
    files: ["web/service_worker.js"],
    languageOptions: { sourceType: "script", globals: globals.serviceworker },
    rules: { strict: ["error", "global"], "no-implicit-globals": "error" },
  },
  {
    // Node's test modules; the functions they hand to the page to run
    // (page.evaluate) use the page's document and window, and axe once it
    // is loaded there.
    files: ["tests/browser/*.mjs"],
    languageOptions: {
      sourceType: "module",
      globals: {
        ...globals.node,
        axe: "readonly",
        DataTransfer: "readonly",
        document: "readonly",
        getComputedStyle: "readonly",
        MutationObserver: "readonly",
        navigator: "readonly",
        NodeFilter: "readonly",
        window: "readonly",
      },
    },
  },
];
