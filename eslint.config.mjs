// The lint of the page's script modules (scripts/lint.sh runs it): eslint's recommended rules,
// with every name a module uses either its own, imported, the browser's, or the program's
// runtime, Module, which start.js sets up before the program's own script reads it. The page's
// words have one home, the C++ table of the page's texts (src/bridge/page_texts.cpp): a string in
// a module that holds a character beyond ASCII or three words is a text of its own, and fails.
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
      "no-undef": "error",
      "no-restricted-syntax": ["error",
        { selector: "Literal[value=/[^\\x00-\\x7f]/u], TemplateElement[value.cooked=/[^\\x00-\\x7f]/u]",
          message: "A text beyond ASCII: the page's texts come from src/bridge/page_texts.cpp." },
        { selector: "Literal[value=/[a-z]+ +[a-z]+ +[a-z]+/iu], TemplateElement[value.cooked=/[a-z]+ +[a-z]+ +[a-z]+/iu]",
          message: "Words of the page's own: its texts come from src/bridge/page_texts.cpp." }]
    }
  }
];
