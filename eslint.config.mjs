// The lint of the page's script modules (scripts/lint.sh runs it): eslint's recommended rules,
// with every name a module uses either its own, imported, the browser's, or the program's
// runtime, Module, which start.js sets up before the program's own script reads it.
import js from "@eslint/js";
import globals from "globals";

export default [
  js.configs.recommended,
  {
    files: ["src/web/page/**/*.js"],
    languageOptions: {
      ecmaVersion: 2022,
      sourceType: "module",
      globals: { ...globals.browser, Module: "readonly" }
    },
    rules: {
      "no-implicit-globals": "error",
      "no-undef": "error"
    }
  }
];
