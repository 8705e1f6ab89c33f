// The QR code encoder, lean-qr's generator and its levels of error correction: bundled apart from
// the page's script by inline.cmake into an inert script element, #qr-encoder, which qr.js runs
// when a code is first asked for, so that the page reads none of it before its first frame.
export { correction, generate } from "lean-qr";
