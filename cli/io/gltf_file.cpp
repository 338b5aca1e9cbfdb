/*
 * Builds a tinygltf model of one solution in memory and writes it out as binary glTF. For each
 * piece that has cells, EncodeGlb makes a mesh, moves its points into glTF's axes and metres, and
 * adds a material, a node and an animation channel. AddView puts the numbers into the model's one
 * buffer and AddAccessor describes how to read them. The parts refer to each other by position in
 * the model's lists, so each is appended before its index is taken as size - 1.
 */
#include "cli/io/gltf_file.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <vector>

#include <tiny_gltf.h>

#include "model/piece_mesh.h"
#include "model/piece_names.h"
#include "model/tables.h"

namespace pelk {

namespace {

// Appends the bytes of values to the buffer, padded to four bytes, as a view of their own.
template <typename T>
int AddView(tinygltf::Model& model, const std::vector<T>& values, int target) {
    // The model must already have its buffer 0.
    std::vector<unsigned char>& data = model.buffers[0].data;
    const std::size_t offset = data.size();
    data.resize(offset + values.size() * sizeof(T));
    std::memcpy(data.data() + offset, values.data(), values.size() * sizeof(T));
    // Padding the end means the next view starts at a multiple of four, as float and 32-bit index
    // data require. 6 bytes would grow to 8; byteLength below still counts only the values.
    data.resize((data.size() + 3) / 4 * 4, 0);
    tinygltf::BufferView view;
    view.buffer = 0;
    view.byteOffset = offset;
    view.byteLength = values.size() * sizeof(T);
    // A target of 0 is left out of the view: keyframe data is neither vertices nor indices.
    if (target != 0) view.target = target;
    model.bufferViews.push_back(view);
    return static_cast<int>(model.bufferViews.size() - 1);
}

// Says how a view is to be read. The count is in elements, so a three-part vector counts once.
// glTF demands min and max for positions and for animation times; elsewhere they stay empty.
int AddAccessor(tinygltf::Model& model, int view, int componentType, int type, std::size_t count,
                std::vector<double> min = {}, std::vector<double> max = {}) {
    tinygltf::Accessor accessor;
    accessor.bufferView = view;
    accessor.componentType = componentType;
    accessor.type = type;
    accessor.count = count;
    accessor.minValues = std::move(min);
    accessor.maxValues = std::move(max);
    model.accessors.push_back(accessor);
    return static_cast<int>(model.accessors.size() - 1);
}

}  // namespace

std::string EncodeGlb(const SharedSolution& solution) {
    const PlacedPieces& pieces = solution.build.standing;
    const CellBounds bounds = BoundsOf(pieces);
    // Model cells are z up; glTF is y up: (x, y, z) becomes (x, z, -y), a turn, so the surfaces
    // keep their outward winding. Centred over the origin, floor at y = 0.
    const double centreX = (bounds.min.x + bounds.max.x + 1) / 2.0, centreY = (bounds.min.y + bounds.max.y + 1) / 2.0;
    PrintSettings settings;
    // 0.02 m gives 20 mm. The place function divides by this same unit, so the points come back to
    // cell counts before they are scaled to metres.
    settings.unit = GltfCubeEdge * 1000.0;  // millimetres, as the print meshes count
    settings.gap = 0.0;
    settings.bevel = 0.0;
    // From a mesh point in millimetres to metres in the model. A cell n reaches from n to n + 1,
    // hence the + 1 in the centres: cells 0..2 have their centre at 1.5. A point at x = 40 mm is
    // then 2 cells, and (2 - 1.5) * 0.02 = 0.01 m.
    const auto place = [&](const MeshPoint& p) {
        const double x = p.x / settings.unit, y = p.y / settings.unit, z = p.z / settings.unit;
        return std::array<float, 3>{static_cast<float>((x - centreX) * GltfCubeEdge),
                                    static_cast<float>((z - bounds.min.z) * GltfCubeEdge),
                                    static_cast<float>(-(y - centreY) * GltfCubeEdge)};
    };
    // The figure is max - min + 1 cells tall, and one more makes + 2: layers 0..2 give 4 * 0.02 =
    // 0.08 m.
    const float lift = static_cast<float>((bounds.max.z - bounds.min.z + 2) * GltfCubeEdge);

    tinygltf::Model model;
    model.asset.version = "2.0";
    model.asset.generator = "pelk share";
    // The one buffer that AddView appends to; it has to be there before the first piece.
    model.buffers.emplace_back();
    tinygltf::Scene scene;
    scene.name = "solution " + std::to_string(solution.label);

    tinygltf::Animation animation;
    animation.name = "build";
    const PieceOrder& order = solution.build.order.pieces;
    for (int k = 0; k < PieceCount; ++k) {
        const auto& cells = pieces.cells[static_cast<std::size_t>(k)];
        // A piece without cells gets no mesh, node or channel, so positions in the model's lists
        // need not equal k.
        if (cells.empty()) continue;
        PieceMesh mesh = SolidOfCells(cells, settings);
        std::vector<float> points;
        std::vector<double> min(3, std::numeric_limits<double>::max()), max(3, std::numeric_limits<double>::lowest());
        for (const MeshPoint& p : mesh.points) {
            const std::array<float, 3> at = place(p);
            for (int a = 0; a < 3; ++a) {
                points.push_back(at[static_cast<std::size_t>(a)]);
                // Taken from the rounded floats and not from the doubles before them, so that the
                // limits match the stored positions exactly.
                min[static_cast<std::size_t>(a)] = std::min<double>(min[static_cast<std::size_t>(a)], at[static_cast<std::size_t>(a)]);
                max[static_cast<std::size_t>(a)] = std::max<double>(max[static_cast<std::size_t>(a)], at[static_cast<std::size_t>(a)]);
            }
        }
        std::vector<std::uint32_t> indices;
        // Corners keep their order, and with it the side a triangle faces. The numbers stay valid
        // because points were appended in the order of mesh.points.
        for (const auto& t : mesh.triangles) indices.insert(indices.end(), t.begin(), t.end());

        tinygltf::Material material;
        material.name = PieceLabel(k);
        const Vec3f& c = PieceColours[static_cast<std::size_t>(k)];
        material.pbrMetallicRoughness.baseColorFactor = {c.x, c.y, c.z, 1.0};
        // glTF takes a missing metallic factor as 1, which would show the pieces as metal.
        material.pbrMetallicRoughness.metallicFactor = 0.0;
        material.pbrMetallicRoughness.roughnessFactor = 0.7;
        model.materials.push_back(material);

        tinygltf::Primitive primitive;
        // Positions are the only attribute. Without normals, glTF has the viewer shade each
        // triangle flat, which suits the cubes' faces.
        primitive.attributes["POSITION"] = AddAccessor(model, AddView(model, points, TINYGLTF_TARGET_ARRAY_BUFFER),
                                                       TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3,
                                                       mesh.points.size(), min, max);
        primitive.indices = AddAccessor(model, AddView(model, indices, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER),
                                        TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, TINYGLTF_TYPE_SCALAR, indices.size());
        primitive.material = static_cast<int>(model.materials.size() - 1);
        primitive.mode = TINYGLTF_MODE_TRIANGLES;
        tinygltf::Mesh gltfMesh;
        gltfMesh.name = material.name;
        gltfMesh.primitives.push_back(primitive);
        model.meshes.push_back(gltfMesh);

        // Above its place until its turn, lowered during it, home after it.
        const auto turn = static_cast<float>(std::find(order.begin(), order.end(), k) - order.begin());
        // Turn is the piece's place in the build order, from 0. With turn 2 and drops of one
        // second, the keys are: lifted at 0 and at 2, home at 3, and home again at the end of the
        // animation.
        std::vector<float> times, moves;
        // Adds one time and one three-part move together, since a linear sampler needs as many
        // outputs as inputs. Only y changes, which is up in glTF.
        const auto key = [&](float time, float height) {
            times.push_back(time);
            moves.insert(moves.end(), {0.0f, height, 0.0f});
        };
        // For the first piece the next key is already at 0, and key times must strictly increase.
        if (turn > 0) key(0.0f, lift);
        key(turn * GltfDropSeconds, lift);
        key((turn + 1) * GltfDropSeconds, 0.0f);
        // Holds the piece at home until the common end. The last piece lands at exactly that time,
        // so a further key would repeat it.
        if (turn + 1 < PieceCount) key(PieceCount * GltfDropSeconds, 0.0f);

        // The node has no translation of its own and the points are already at their final place,
        // so a viewer that does not play the animation shows the finished figure.
        tinygltf::Node node;
        node.name = material.name;
        node.mesh = static_cast<int>(model.meshes.size() - 1);
        model.nodes.push_back(node);
        scene.nodes.push_back(static_cast<int>(model.nodes.size() - 1));

        tinygltf::AnimationSampler sampler;
        // Times ascend, so the first and the last are the smallest and the largest.
        sampler.input = AddAccessor(model, AddView(model, times, 0), TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_SCALAR,
                                    times.size(), {times.front()}, {times.back()});
        sampler.output = AddAccessor(model, AddView(model, moves, 0), TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3,
                                     times.size());
        sampler.interpolation = "LINEAR";
        animation.samplers.push_back(sampler);
        tinygltf::AnimationChannel channel;
        // Counts within this animation's samplers, whereas the target node below counts within the
        // whole model.
        channel.sampler = static_cast<int>(animation.samplers.size() - 1);
        channel.target_node = static_cast<int>(model.nodes.size() - 1);
        channel.target_path = "translation";
        animation.channels.push_back(channel);
    }
    // Added after the loop, when it holds the channels of all pieces placed, so that they play
    // together as one animation.
    model.animations.push_back(animation);
    model.scenes.push_back(scene);
    model.defaultScene = 0;

    std::ostringstream out;
    tinygltf::TinyGLTF writer;
    // The flags ask for no pretty printing and for the binary form, in which the buffer travels
    // inside the same file.
    if (!writer.WriteGltfSceneToStream(&model, out, false, true)) throw std::runtime_error("tinygltf could not write the model");
    return out.str();
}

}  // namespace pelk
