var Module = Module || {};
