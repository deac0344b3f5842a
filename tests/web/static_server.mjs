// The page's server for the tests and the benchmarks: the one make serve-web
// runs, on a free port of 127.0.0.1.
export { serveFolder } from '../../scripts/serve-web.mjs';
