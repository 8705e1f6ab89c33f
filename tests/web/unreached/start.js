import { said } from "./said.js";
said();
