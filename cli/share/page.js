"use strict";
// The shared page: one figure and its solutions, turned and built step by step as in the viewer.
// The numbers of the picture (colours, light, frame, legend) come from pelk in the data block;
// the 3D library is unpacked from the page itself, so that nothing is fetched.

const data = JSON.parse(document.getElementById("data").textContent);
const pieceCount = data.colours.length;
const picture = document.getElementById("picture");
const label = document.getElementById("label");

// What the address and the buttons change.
const state = { solution: 0, step: pieceCount, x: data.frame.angles[0], y: data.frame.angles[1],
                z: data.frame.angles[2], zoom: 1, arriving: 1, playing: false };

function clampInt(text, low, high, otherwise) {
  const n = Number.parseInt(text, 10);
  if (!Number.isFinite(n)) return otherwise;
  return Math.min(high, Math.max(low, n));
}

function wrapAngle(a) { return ((Math.round(a) % 360) + 360) % 360; }

function readAddress() {
  const fields = new URLSearchParams(location.hash.replace(/^#/, ""));
  state.solution = clampInt(fields.get("s"), 1, data.solutions.length, 1) - 1;
  state.step = clampInt(fields.get("step"), 0, pieceCount, pieceCount);
  state.x = clampInt(fields.get("x"), 0, 360, data.frame.angles[0]);
  state.y = clampInt(fields.get("y"), 0, 360, data.frame.angles[1]);
  state.z = clampInt(fields.get("z"), 0, 360, data.frame.angles[2]);
  state.arriving = 1;
}

let written = "";
function writeAddress() {
  written = "#s=" + (state.solution + 1) + "&step=" + state.step + "&x=" + state.x + "&y=" + state.y + "&z=" + state.z;
  if (location.hash !== written) history.replaceState(null, "", written);
}

function labelText() {
  let text = data.name + " · løsning " + (state.solution + 1) + " af " + data.solutions.length;
  return text + " · trin " + state.step + " af " + pieceCount;
}

function unpackLibrary() {
  const packed = atob(document.getElementById("library").textContent.trim());
  const bytes = new Uint8Array(packed.length);
  for (let i = 0; i < packed.length; ++i) bytes[i] = packed.charCodeAt(i);
  const stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream("gzip"));
  return new Response(stream).text().then(function (source) {
    // Run as a classic script at the top level, where it defines THREE.
    (0, eval)(source);
  });
}

function start() {
  const THREE = window.THREE;
  const renderer = new THREE.WebGLRenderer({ antialias: true, preserveDrawingBuffer: true });
  renderer.setClearColor(0x000000, 1);
  renderer.autoClear = false;
  picture.appendChild(renderer.domElement);

  const frame = data.frame;
  const camera = new THREE.PerspectiveCamera(45, 1, frame.near, frame.far);
  const legendCamera = new THREE.PerspectiveCamera(45, 1, frame.near, frame.far);

  // The fixed-function light: the model's ambient light plus the global ambient OpenGL adds by
  // default, and one directional light of full strength.
  const ambient = data.light.ambient[0] + data.light.globalAmbient;
  function addLights(scene, parent) {
    scene.add(new THREE.AmbientLight(0xffffff, ambient));
    const light = new THREE.DirectionalLight(0xffffff, 1);
    light.position.set(data.light.position[0], data.light.position[1], data.light.position[2]);
    parent.add(light);
    parent.add(light.target);
  }

  // The cube's scene: turned (x, then y, then z, as the viewer's sliders turn it), zoomed, and
  // framed about its pivot; the light turns with it.
  const scene = new THREE.Scene();
  const turned = new THREE.Group();
  turned.position.set(0, 0, -frame.depth);
  scene.add(turned);
  const framed = new THREE.Group();
  turned.add(framed);
  addLights(scene, turned);

  const legendScene = new THREE.Scene();
  const legendGroup = new THREE.Group();
  legendGroup.position.set(0, 0, -frame.depth);
  legendScene.add(legendGroup);
  addLights(legendScene, legendScene);

  const box = new THREE.BoxBufferGeometry(1, 1, 1);
  const edges = new THREE.EdgesGeometry(box);
  function colour(rgb, share) { return new THREE.Color(rgb[0] * share, rgb[1] * share, rgb[2] * share); }
  const pieceMaterials = data.colours.map(function (c) { return new THREE.MeshLambertMaterial({ color: colour(c, 1) }); });
  const dimmedMaterials = data.colours.map(function (c) { return new THREE.MeshLambertMaterial({ color: colour(c, data.legend.dimmed) }); });
  const shapeMaterial = new THREE.MeshLambertMaterial({ color: colour(data.shapeColour, 1),
                                                        polygonOffset: true, polygonOffsetFactor: 1, polygonOffsetUnits: 1 });
  const edgeMaterial = new THREE.LineBasicMaterial({ color: colour(data.shapeColour, data.edgeShare) });

  // The six faces of a unit cube: the outward normal and the corners, counter-clockwise seen
  // from outside.
  const faces = [
    [[1, 0, 0], [[0.5, -0.5, 0.5], [0.5, -0.5, -0.5], [0.5, 0.5, -0.5], [0.5, 0.5, 0.5]]],
    [[-1, 0, 0], [[-0.5, -0.5, -0.5], [-0.5, -0.5, 0.5], [-0.5, 0.5, 0.5], [-0.5, 0.5, -0.5]]],
    [[0, 1, 0], [[-0.5, 0.5, 0.5], [0.5, 0.5, 0.5], [0.5, 0.5, -0.5], [-0.5, 0.5, -0.5]]],
    [[0, -1, 0], [[-0.5, -0.5, -0.5], [0.5, -0.5, -0.5], [0.5, -0.5, 0.5], [-0.5, -0.5, 0.5]]],
    [[0, 0, 1], [[-0.5, -0.5, 0.5], [0.5, -0.5, 0.5], [0.5, 0.5, 0.5], [-0.5, 0.5, 0.5]]],
    [[0, 0, -1], [[0.5, -0.5, -0.5], [-0.5, -0.5, -0.5], [-0.5, 0.5, -0.5], [0.5, 0.5, -0.5]]],
  ];

  // The cells as one surface: only faces between a cell and no cell, so that no seam shows
  // inside a piece.
  function surfaceOf(cells) {
    const taken = new Set();
    for (let i = 0; i + 2 < cells.length; i += 3) taken.add(cells[i] + "," + cells[i + 1] + "," + cells[i + 2]);
    const positions = [], normals = [];
    for (let i = 0; i + 2 < cells.length; i += 3) {
      for (const [n, corners] of faces) {
        if (taken.has((cells[i] + n[0]) + "," + (cells[i + 1] + n[1]) + "," + (cells[i + 2] + n[2]))) continue;
        for (const c of [0, 1, 2, 0, 2, 3]) {
          positions.push(cells[i] + corners[c][0], cells[i + 1] + corners[c][1], cells[i + 2] + corners[c][2]);
          normals.push(n[0], n[1], n[2]);
        }
      }
    }
    const geometry = new THREE.BufferGeometry();
    geometry.setAttribute("position", new THREE.Float32BufferAttribute(positions, 3));
    geometry.setAttribute("normal", new THREE.Float32BufferAttribute(normals, 3));
    return geometry;
  }

  function addCells(parent, cells, material, offset, withEdges) {
    const solid = new THREE.Mesh(surfaceOf(cells), material);
    solid.position.set(offset[0], offset[1], offset[2]);
    parent.add(solid);
    if (!withEdges) return;
    for (let i = 0; i + 2 < cells.length; i += 3) {
      const lines = new THREE.LineSegments(edges, edgeMaterial);
      lines.position.set(cells[i] + offset[0], cells[i + 1] + offset[1], cells[i + 2] + offset[2]);
      parent.add(lines);
    }
  }

  // The legend: each piece in its first orientation, half size, in a column at the right.
  const legendPieces = [];
  const numbers = [];
  data.legend.pieces.forEach(function (cells, k) {
    const entry = new THREE.Group();
    entry.position.set(data.legend.left * data.legend.scale,
                       (data.legend.top - k * data.legend.spacing) * data.legend.scale, 0);
    entry.scale.setScalar(data.legend.scale);
    legendGroup.add(entry);
    legendPieces.push(entry);
    const number = document.createElement("span");
    number.className = "number";
    picture.appendChild(number);
    numbers.push(number);
  });

  function bounds(cells) {
    const min = [Infinity, Infinity, Infinity], max = [-Infinity, -Infinity, -Infinity];
    for (let i = 0; i + 2 < cells.length; i += 3)
      for (let a = 0; a < 3; ++a) {
        min[a] = Math.min(min[a], cells[i + a]);
        max[a] = Math.max(max[a], cells[i + a]);
      }
    return { min: min, max: max };
  }

  // A figure is scaled to reach as far from its lowest corner cell as the cube does from its own;
  // the cube of a described line is drawn as it stands.
  function framing(shape) {
    if (data.described || shape.length === 0) return { scale: 1, pivot: [0, 0, 0] };
    const pivot = bounds(shape).min;
    let reach = 0;
    for (let i = 0; i + 2 < shape.length; i += 3) {
      const d = [0, 1, 2].map(function (a) { return Math.abs(shape[i + a] - pivot[a]) + 0.5; });
      reach = Math.max(reach, Math.hypot(d[0], d[1], d[2]));
    }
    return { scale: reach > 0 ? Math.sqrt(3) * 2.5 / reach : 1, pivot: pivot };
  }

  function building() { return state.step < pieceCount || state.arriving < 1; }

  // The largest zoom that keeps every corner behind the near plane at every angle.
  function clearZoom() {
    const reach = Math.sqrt(3) * 2.5 + (building() ? frame.arrival : 0);
    return (frame.depth - frame.near - 0.005) / reach;
  }

  function layOut() {
    const width = Math.max(1, picture.clientWidth), height = Math.max(1, picture.clientHeight);
    renderer.setPixelRatio(window.devicePixelRatio || 1);
    renderer.setSize(width, height, false);
    // ±1 across at the near plane in the viewer's shape or a narrower one; wider, the viewer's
    // height share is kept and the picture widens.
    const viewerShare = frame.height / frame.width;
    let across = 1, high = height / width;
    if (width / height > frame.width / frame.height) { high = viewerShare; across = high * width / height; }
    camera.projectionMatrix.makePerspective(-across, across, high, -high, frame.near, frame.far);
    camera.projectionMatrixInverse.getInverse(camera.projectionMatrix);
    // The legend keeps its place against the right edge, at the picture's scale.
    legendCamera.projectionMatrix.makePerspective(1 - 2 * across, 1, high, -high, frame.near, frame.far);
    legendCamera.projectionMatrixInverse.getInverse(legendCamera.projectionMatrix);
  }

  function clearGroup(group) {
    while (group.children.length) {
      const child = group.children[0];
      if (child.geometry && child.geometry !== edges) child.geometry.dispose();
      group.remove(child);
    }
  }

  function draw() {
    const solution = data.solutions[state.solution];
    const steps = building();
    const pieces = steps ? solution.standing : solution.pieces;
    const shape = steps ? solution.standingShape : solution.shape;
    const order = solution.order;

    clearGroup(framed);
    const f = framing(shape);
    framed.scale.setScalar(f.scale);
    framed.position.set(-f.pivot[0] * f.scale, -f.pivot[1] * f.scale, -f.pivot[2] * f.scale);
    turned.scale.setScalar(Math.min(state.zoom, clearZoom()));
    turned.rotation.set(THREE.Math.degToRad(state.x), THREE.Math.degToRad(state.y), THREE.Math.degToRad(state.z), "XYZ");

    const inNow = new Set();
    if (state.step === 0 && state.arriving >= 1) {
      addCells(framed, shape, shapeMaterial, [0, 0, 0], true);
    } else {
      const b = bounds(shape);
      const arrival = Math.max(frame.arrival, b.max[1] - b.min[1] + 1);
      for (let i = 0; i < state.step; ++i) {
        const k = order[i];
        inNow.add(k);
        const lift = i === state.step - 1 ? (1 - state.arriving) * arrival : 0;
        addCells(framed, pieces[k], pieceMaterials[k], [0, lift, 0], false);
      }
    }

    legendPieces.forEach(function (entry, k) {
      clearGroup(entry);
      addCells(entry, data.legend.pieces[k], inNow.has(k) || !steps ? pieceMaterials[k] : dimmedMaterials[k], [0, 0, 0], false);
    });

    renderer.clear();
    renderer.render(scene, camera);
    renderer.clearDepth();
    renderer.render(legendScene, legendCamera);

    // Each legend entry's own number at its left while the steps show, the number its name on
    // the sheets, in the 3MF file and in the viewer's legend begins with.
    const canvas = renderer.domElement;
    numbers.forEach(function (number, k) {
      const place = order.indexOf(k);
      if (!steps || place < 0) { number.textContent = ""; return; }
      const at = new THREE.Vector3((data.legend.left - data.legend.numberLeft) * data.legend.scale,
                                   (data.legend.top - k * data.legend.spacing) * data.legend.scale, -frame.depth);
      at.applyMatrix4(legendCamera.projectionMatrix);
      number.textContent = String(k);
      number.style.left = ((at.x + 1) / 2 * canvas.clientWidth) + "px";
      number.style.top = ((1 - at.y) / 2 * canvas.clientHeight) + "px";
    });

    // How to lay the figure while it is built, where its build turns it.
    document.getElementById("advice").textContent = steps ? solution.advice : "";
    const text = labelText();
    label.textContent = text;
    document.title = text;
    document.getElementById("previousSolution").hidden = data.solutions.length < 2;
    document.getElementById("nextSolution").hidden = data.solutions.length < 2;
    document.getElementById("play").textContent = state.playing ? "Pause" : "Afspil";
  }

  function show() {
    writeAddress();
    draw();
  }

  // Playing: each piece slides in from above, one after another, until all are in.
  const slideTime = 700, restTime = 250;
  let startedAt = 0;
  function tick(now) {
    if (!state.playing) return;
    const t = now - startedAt;
    if (t < slideTime) {
      state.arriving = t / slideTime;
    } else if (t < slideTime + restTime) {
      state.arriving = 1;
    } else if (state.step < pieceCount) {
      ++state.step;
      state.arriving = 0;
      startedAt = now;
      writeAddress();
    } else {
      state.playing = false;
    }
    draw();
    if (state.playing) requestAnimationFrame(tick);
  }
  function setPlaying(on) {
    state.playing = on;
    state.arriving = 1;
    if (on) {
      if (state.step >= pieceCount) state.step = 0;
      startedAt = performance.now() - slideTime - restTime;
      requestAnimationFrame(tick);
    }
    show();
  }

  function stepBy(d) {
    state.playing = false;
    state.arriving = 1;
    state.step = Math.min(pieceCount, Math.max(0, state.step + d));
    show();
  }
  function solutionBy(d) {
    const n = data.solutions.length;
    state.solution = (state.solution + d + n) % n;
    show();
  }

  document.getElementById("previousPiece").addEventListener("click", function () { stepBy(-1); });
  document.getElementById("nextPiece").addEventListener("click", function () { stepBy(1); });
  document.getElementById("play").addEventListener("click", function () { setPlaying(!state.playing); });
  document.getElementById("previousSolution").addEventListener("click", function () { solutionBy(-1); });
  document.getElementById("nextSolution").addEventListener("click", function () { solutionBy(1); });
  document.addEventListener("keydown", function (e) {
    if (e.ctrlKey || e.altKey || e.metaKey) return;
    const several = data.solutions.length > 1;
    if (e.key === ",") stepBy(-1);
    else if (e.key === ".") stepBy(1);
    else if (e.key === " ") setPlaying(!state.playing);
    else if ((e.key === "p" || e.key === "P") && several) solutionBy(-1);
    else if ((e.key === "n" || e.key === "N") && several) solutionBy(1);
    else return;
    e.preventDefault();
  });

  // One pointer turns (a mouse drag or one finger); two fingers pinch to zoom.
  const pointers = new Map();
  let pinch = 0;
  function spread() {
    const p = Array.from(pointers.values());
    return Math.hypot(p[0].x - p[1].x, p[0].y - p[1].y);
  }
  function zoomBy(factor) {
    state.zoom = Math.min(clearZoom(), Math.max(0.2, Math.min(state.zoom, clearZoom()) * factor));
    draw();
  }
  picture.addEventListener("pointerdown", function (e) {
    pointers.set(e.pointerId, { x: e.clientX, y: e.clientY });
    picture.setPointerCapture(e.pointerId);
    if (pointers.size === 2) pinch = spread();
  });
  picture.addEventListener("pointermove", function (e) {
    const was = pointers.get(e.pointerId);
    if (!was) return;
    const now = { x: e.clientX, y: e.clientY };
    pointers.set(e.pointerId, now);
    if (pointers.size === 1) {
      state.y = wrapAngle(state.y + (now.x - was.x) * 0.5);
      state.x = wrapAngle(state.x + (now.y - was.y) * 0.5);
      show();
    } else if (pointers.size === 2) {
      const s = spread();
      if (pinch > 0 && s > 0) zoomBy(s / pinch);
      pinch = s;
    }
  });
  function release(e) { pointers.delete(e.pointerId); pinch = pointers.size === 2 ? spread() : 0; }
  picture.addEventListener("pointerup", release);
  picture.addEventListener("pointercancel", release);
  picture.addEventListener("wheel", function (e) {
    e.preventDefault();
    zoomBy(Math.exp(-e.deltaY * 0.0015));
  }, { passive: false });
  picture.addEventListener("dblclick", function () {
    state.x = data.frame.angles[0];
    state.y = data.frame.angles[1];
    state.z = data.frame.angles[2];
    state.zoom = 1;
    show();
  });

  window.addEventListener("hashchange", function () {
    if (location.hash === written) return;
    state.playing = false;
    readAddress();
    show();
  });
  window.addEventListener("resize", function () { layOut(); draw(); });

  layOut();
  show();
  document.body.dataset.shown = "1";
}

readAddress();
label.textContent = labelText();
document.title = labelText();
unpackLibrary().then(start).catch(function (e) {
  label.textContent = "Siden kan ikke vise figuren: " + e.message;
  console.error(e);
});
