// Reads 8-bit PNGs without interlacing: the palette pictures the replay tool
// writes (size, palette of R, G, B per entry, one palette index per pixel)
// and the RGB or RGBA pictures a browser saves (size, R, G, B, A per pixel).
import zlib from 'node:zlib';

const CHANNELS = { 2: 3, 3: 1, 6: 4 };

export function readIndexedPng(bytes) {
  const png = readPng(bytes);
  if (png.colourType !== 3) throw new Error('not a palette PNG');
  return png;
}

// R, G, B, A per pixel, whatever the colour type.
export function readRgbaPng(bytes) {
  const png = readPng(bytes);
  const rgba = new Uint8Array(png.width * png.height * 4);
  for (let i = 0; i < png.width * png.height; ++i) {
    if (png.colourType === 3) {
      rgba.set([...png.palette.subarray(png.pixels[i] * 3, png.pixels[i] * 3 + 3), 255], i * 4);
    } else {
      const channels = CHANNELS[png.colourType];
      rgba.set([...png.pixels.subarray(i * channels, i * channels + 3), channels === 4 ? png.pixels[i * 4 + 3] : 255], i * 4);
    }
  }
  return { width: png.width, height: png.height, rgba };
}

function readPng(bytes) {
  const signature = Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]);
  if (!bytes.subarray(0, 8).equals(signature)) throw new Error('not a PNG');
  let width = 0;
  let height = 0;
  let colourType = 0;
  let palette = null;
  const data = [];
  for (let at = 8; at < bytes.length;) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString('latin1', at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      colourType = body[9];
      if (body[8] !== 8 || !CHANNELS[colourType] || body[12] !== 0) throw new Error('not an 8-bit PNG this reader knows');
    } else if (type === 'PLTE') {
      palette = body;
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  if (colourType === 3 && !palette) throw new Error('no palette');
  const raw = zlib.inflateSync(Buffer.concat(data));
  const step = CHANNELS[colourType];  // bytes per pixel: the filters' left neighbour is that far back
  const stride = width * step;
  const pixels = new Uint8Array(stride * height);
  // Undo each row's filter.
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const row = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const left = x >= step ? pixels[y * stride + x - step] : 0;
      const up = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const upLeft = x >= step && y > 0 ? pixels[(y - 1) * stride + x - step] : 0;
      let predictor = 0;
      if (filter === 1) predictor = left;
      else if (filter === 2) predictor = up;
      else if (filter === 3) predictor = (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - upLeft;
        const pa = Math.abs(p - left);
        const pb = Math.abs(p - up);
        const pc = Math.abs(p - upLeft);
        predictor = pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
      } else if (filter !== 0) throw new Error(`bad filter ${filter}`);
      pixels[y * stride + x] = (row[x] + predictor) & 255;
    }
  }
  return { width, height, colourType, palette, pixels };
}
