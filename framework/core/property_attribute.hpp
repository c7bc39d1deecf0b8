#pragma once
// Base of the field markers that tell the editor's inspector how to draw a serialised field.
namespace velmo::property_drawers {

class PropertyAttribute {
public:
    virtual ~PropertyAttribute() = default;

protected:
    PropertyAttribute() = default;
};

}  // namespace velmo::property_drawers
