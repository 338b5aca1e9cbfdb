// Written with lib3mf's plain C interface (version 1), whose every call answers with a status
// and whose every handle is released by the caller.
#include "cli/io/threemf_file.h"

#include <Model/COM/NMR_DLLInterfaces.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace pelk {

namespace {

using namespace NMR;

// One handle the library gave out, released when it goes.
class Handle {
public:
    Handle() = default;
    ~Handle() {
        if (handle_ != nullptr) lib3mf_release(handle_);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    PLib3MFBase* Get() const { return handle_; }
    PLib3MFBase** Out() { return &handle_; }

private:
    PLib3MFBase* handle_ = nullptr;
};

// A failed call: the reason the library gives for what (the handle the call was made on).
void Check(LIB3MFRESULT result, PLib3MFBase* what, const char* doing) {
    if (result == LIB3MF_OK) return;
    std::string reason = doing;
    DWORD code = 0;
    LPCSTR message = nullptr;
    if (what != nullptr && lib3mf_getlasterror(what, &code, &message) == LIB3MF_OK && message != nullptr && *message)
        reason += std::string(": ") + message;
    throw ThreeMfEncodeError(reason);
}

BYTE Channel(float value) { return static_cast<BYTE>(std::lround(std::fmin(std::fmax(value, 0.0f), 1.0f) * 255)); }

}  // namespace

std::string Encode3mf(std::span<const PieceMesh> solids) {
    Handle model;
    Check(lib3mf_createmodel(model.Out()), nullptr, "cannot start a 3MF model");
    Check(lib3mf_model_setunit(model.Get(), MODELUNIT_MILLIMETER), model.Get(), "cannot set the unit");

    // One material per piece in the legend's colour, so that a slicer shows each piece as the
    // viewer does.
    Handle materials;
    Check(lib3mf_model_addbasematerialgroup(model.Get(), materials.Out()), model.Get(), "cannot add the materials");
    DWORD group = 0;
    Check(lib3mf_basematerial_getresourceid(materials.Get(), &group), materials.Get(), "cannot add the materials");

    for (const PieceMesh& solid : solids) {
        const auto piece = static_cast<std::size_t>(solid.piece);
        const std::string name = PieceLabel(solid.piece);
        const Vec3f colour = PieceColours.at(piece);
        DWORD material = 0;
        const BYTE red = Channel(colour.x), green = Channel(colour.y), blue = Channel(colour.z);
        Check(lib3mf_basematerial_addmaterialutf8(materials.Get(), name.c_str(), red, green, blue, &material),
              materials.Get(), "cannot add a material");
        // Added from red, green and blue alone, the material is written with alpha 0: clear.
        Check(lib3mf_basematerial_setdisplaycolorrgba(materials.Get(), material, red, green, blue, 255),
              materials.Get(), "cannot colour a material");

        Handle mesh;
        Check(lib3mf_model_addmeshobject(model.Get(), mesh.Out()), model.Get(), "cannot add an object");
        Check(lib3mf_object_setnameutf8(mesh.Get(), name.c_str()), mesh.Get(), "cannot name an object");
        std::vector<MODELMESHVERTEX> vertices;
        vertices.reserve(solid.points.size());
        for (const MeshPoint& p : solid.points)
            vertices.push_back({{static_cast<FLOAT>(p.x), static_cast<FLOAT>(p.y), static_cast<FLOAT>(p.z)}});
        std::vector<MODELMESHTRIANGLE> triangles;
        triangles.reserve(solid.triangles.size());
        for (const auto& t : solid.triangles) triangles.push_back({{t[0], t[1], t[2]}});
        Check(lib3mf_meshobject_setgeometry(mesh.Get(), vertices.data(), static_cast<DWORD>(vertices.size()),
                                          triangles.data(), static_cast<DWORD>(triangles.size())),
              mesh.Get(), "cannot store an object's triangles");

        Handle property;
        Check(lib3mf_object_createdefaultpropertyhandler(mesh.Get(), property.Out()), mesh.Get(),
              "cannot colour an object");
        Check(lib3mf_defaultpropertyhandler_setbasematerial(property.Get(), group, material), property.Get(),
              "cannot colour an object");

        Handle item;
        Check(lib3mf_model_addbuilditem(model.Get(), mesh.Get(), nullptr, item.Out()), model.Get(),
              "cannot place an object");
    }

    Handle writer;
    Check(lib3mf_model_querywriter(model.Get(), "3mf", writer.Out()), model.Get(), "cannot start the 3MF writer");
    ULONG64 size = 0;
    Check(lib3mf_writer_getstreamsize(writer.Get(), &size), writer.Get(), "cannot write the 3MF package");
    std::string bytes(static_cast<std::size_t>(size), '\0');
    Check(lib3mf_writer_writetobuffer(writer.Get(), reinterpret_cast<BYTE*>(bytes.data()), size), writer.Get(),
          "cannot write the 3MF package");
    return bytes;
}

}  // namespace pelk
