// Checks a model 'pelk share' wrote: the Khronos glTF validator finds no error; each piece is
// one mesh named by the piece, its surface closed and holding the piece's volume; the animation
// has one channel per piece, lowers them one after another and ends with the solution assembled.
//   usage: node check_glb.cjs FILE.glb EDGE   (EDGE: a cube's edge in metres)
"use strict";
const fs = require("fs");
const validator = require("gltf-validator");

const [file, edgeText] = process.argv.slice(2);
const edge = Number(edgeText);
// Named as the sheets, the 3MF objects and pelk show name the pieces.
const cellsOf = {
  "0 hjørne (rød)": 4, "1 L (grøn)": 4, "2 T (lyseblå)": 4, "3 zigzag (blå)": 4,
  "4 højreskrue (gul)": 4, "5 venstreskrue (turkis)": 4, "6 vinkel (lilla)": 3,
};
const faults = [];
const fault = (text) => faults.push(text);

const bytes = fs.readFileSync(file);

function parse(glb) {
  if (glb.readUInt32LE(0) !== 0x46546c67 || glb.readUInt32LE(4) !== 2) throw new Error("not a GLB of glTF 2");
  const jsonLength = glb.readUInt32LE(12);
  const json = JSON.parse(glb.subarray(20, 20 + jsonLength).toString("utf8"));
  const binStart = 20 + jsonLength;
  const bin = glb.subarray(binStart + 8, binStart + 8 + glb.readUInt32LE(binStart));
  const read = (index) => {
    const a = json.accessors[index];
    const view = json.bufferViews[a.bufferView];
    const size = { SCALAR: 1, VEC3: 3 }[a.type];
    const at = (view.byteOffset || 0) + (a.byteOffset || 0);
    const out = [];
    for (let i = 0; i < a.count * size; ++i)
      out.push(a.componentType === 5126 ? bin.readFloatLE(at + 4 * i) : bin.readUInt32LE(at + 4 * i));
    return out;
  };
  return { json, read };
}

function checkMeshes({ json, read }) {
  const names = json.meshes.map((m) => m.name).sort();
  if (JSON.stringify(names) !== JSON.stringify(Object.keys(cellsOf).sort())) fault("meshes are " + names.join(", "));
  let total = 0;
  for (const mesh of json.meshes) {
    if (mesh.primitives.length !== 1) fault(mesh.name + ": " + mesh.primitives.length + " primitives");
    const p = read(mesh.primitives[0].attributes.POSITION);
    const t = read(mesh.primitives[0].indices);
    const key = (i) => p.slice(3 * i, 3 * i + 3).map((v) => Math.round(v / edge * 1000)).join(",");
    const edges = new Map();
    let volume = 0;
    for (let i = 0; i < t.length; i += 3) {
      const [a, b, c] = [t[i], t[i + 1], t[i + 2]];
      for (const [u, v] of [[a, b], [b, c], [c, a]]) {
        const k = key(u) + ">" + key(v);
        edges.set(k, (edges.get(k) || 0) + 1);
      }
      const [ax, ay, az, bx, by, bz, cx, cy, cz] = [...p.slice(3 * a, 3 * a + 3), ...p.slice(3 * b, 3 * b + 3), ...p.slice(3 * c, 3 * c + 3)];
      volume += (ax * (by * cz - bz * cy) - ay * (bx * cz - bz * cx) + az * (bx * cy - by * cx)) / 6;
    }
    for (const [k, n] of edges) {
      const [u, v] = k.split(">");
      if (n !== 1 || edges.get(v + ">" + u) !== 1) { fault(mesh.name + ": edge " + k + " is not shared once each way"); break; }
    }
    const cells = volume / edge ** 3;
    if (Math.abs(cells - cellsOf[mesh.name]) > 1e-3) fault(mesh.name + ": volume of " + cells.toFixed(4) + " cubes, not " + cellsOf[mesh.name]);
    const material = json.materials[mesh.primitives[0].material];
    if (material.name !== mesh.name) fault(mesh.name + ": material " + material.name);
    total += cells;
  }
  return total;
}

function checkAnimation({ json, read }) {
  if (!json.animations || json.animations.length !== 1) return fault("not one animation");
  const animation = json.animations[0];
  const targets = animation.channels.map((c) => c.target.node);
  if (animation.channels.length !== json.meshes.length || new Set(targets).size !== targets.length)
    fault(animation.channels.length + " channels for " + json.meshes.length + " pieces");
  const landings = [];
  for (const channel of animation.channels) {
    const node = json.nodes[channel.target.node];
    if (channel.target.path !== "translation") fault(node.name + ": channel moves " + channel.target.path);
    const sampler = animation.samplers[channel.sampler];
    const times = read(sampler.input), moves = read(sampler.output);
    const last = moves.slice(-3);
    if (last.some((v) => Math.abs(v) > 1e-9)) fault(node.name + ": ends at " + last.join(", ") + ", not home");
    if (moves[1] <= 0) fault(node.name + ": starts at its place, not above it");
    // When it comes to rest: the first key at home.
    let landing = -1;
    for (let i = 0; i < times.length; ++i) if (landing < 0 && moves[3 * i + 1] === 0) landing = times[i];
    landings.push(landing);
  }
  const sorted = [...landings].sort((a, b) => a - b);
  if (new Set(sorted).size !== sorted.length || sorted[0] <= 0) fault("pieces land at " + sorted.join(", ") + ": not one after another");
}

validator.validateBytes(new Uint8Array(bytes)).then((report) => {
  for (const m of report.issues.messages) if (m.severity === 0) fault("validator: " + m.code + " " + m.message + " at " + m.pointer);
  if (report.issues.numErrors !== 0) fault("validator: " + report.issues.numErrors + " errors");
  const model = parse(bytes);
  const total = checkMeshes(model);
  if (Math.abs(total - 27) > 1e-3) fault("the pieces hold " + total + " cubes, not 27");
  checkAnimation(model);
  console.log(file + ": " + report.issues.numErrors + " errors, " + report.issues.numWarnings + " warnings, " +
              report.issues.numInfos + " infos");
  if (faults.length) {
    for (const f of faults) console.error("FAIL: " + f);
    process.exit(1);
  }
}).catch((e) => { console.error("FAIL: " + e.message); process.exit(1); });
