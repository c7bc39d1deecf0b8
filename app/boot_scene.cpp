#include "app/boot_scene.hpp"

#include "app/zeph_application.hpp"
#include "platform/core/object.hpp"
#include "platform/core/scenes.hpp"
#include "platform/render/camera.hpp"

namespace kvo::zeph {

void DefineBootScene(platform::Scenes& scenes) {
    scenes.define(BOOT_SCENE, [] {
        for (const char* tag : {"VFW_ContentRootGui", "Game3D_ContentRoot", "VFW_EventSystem"})
            platform::createObject(tag)->setTag(tag);
        for (const char* tag : {"VFW_Camera2DGui", "CameraGame3D", "ZEPH_BlackOverlay"}) {
            platform::Object* camera = platform::createObject(tag);
            camera->setTag(tag);
            camera->add<platform::render::Camera>();
        }
        // The interface camera looks down +z at the groups, which sit at z = -order: a group of a
        // higher order is nearer and drawn (and hit) first.
        platform::findWithTag("VFW_Camera2DGui")
            ->transform()
            .setPosition(platform::Vec3(0.0f, 0.0f, -1000.0f));
        platform::Object* object = platform::createObject("ZEPHApplication");
        object->setActive(false);
        object->add<ZEPHApplication>();
        object->setActive(true);
    });
}

}  // namespace kvo::zeph
