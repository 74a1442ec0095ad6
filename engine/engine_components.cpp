/*
 * Fills the engine's three tables: asset loaders by asset type, systems that every later world
 * will contain, and component types by the name used in scene and template files. World's
 * constructor stops the program when it finds no systems, so this has to run before the first
 * world is made. A world builds its systems at construction, so a system registered afterwards
 * does not reach worlds that already exist.
 */
#include "engine/engine_components.h"

#include "engine/anim/animation.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animation_system.h"
#include "engine/anim/animator.h"
#include "engine/anim/path_tween.h"
#include "engine/anim/path_tween_system.h"
#include "engine/anim/waypoint_path.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/io/object_file.h"
#include "engine/io/resources.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/muzzle_flash.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_system.h"
#include "engine/render/texture.h"
#include "engine/ui/spring_panel.h"
#include "engine/ui/tween_alpha.h"
#include "engine/ui/tween_color.h"
#include "engine/ui/tween_position.h"
#include "engine/ui/tween_rotation.h"
#include "engine/ui/tween_scale.h"
#include "engine/ui/tween_width.h"
#include "engine/ui/ui_anchor.h"
#include "engine/ui/ui_atlas.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_camera.h"
#include "engine/ui/ui_center_on_child.h"
#include "engine/ui/ui_event_listener.h"
#include "engine/ui/ui_grid.h"
#include "engine/ui/ui_joystick.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_play_sound.h"
#include "engine/ui/ui_progress_bar.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/ui_scroll_view.h"
#include "engine/ui/ui_slider.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_texture.h"
#include "engine/ui/ui_toggle.h"
#include "engine/ui/ui_widget.h"

namespace engine {

void RegisterComponents() {
    // Asset loaders, with the file extensions each looks for in order.
    Resources::RegisterLoader<AnimationClip>({".anim"}, AnimationClip::LoadFile);
    Resources::RegisterLoader<AudioClip>({".wav"}, AudioClip::LoadFile);
    // The extension does not tell these files apart: templates, materials, atlases and some text
    // assets are all .json. The type in the angle brackets selects the loader.
    Resources::RegisterLoader<GameObject>({".json"}, ObjectFile::LoadTemplate);
    Resources::RegisterLoader<Material>({".json"}, Material::LoadFile);
    // The order of extensions matters when a name exists with several: a .json file is found
    // before a .txt one. TextAsset has no header of its own above and arrives through one of the
    // others.
    Resources::RegisterLoader<TextAsset>({".json", ".txt", ".bytes", ".csv", ".xml"}, TextAsset::LoadFile);
    Resources::RegisterLoader<Texture2D>({".png"}, Texture2D::LoadFile);
    Resources::RegisterLoader<UIAtlas>({".json"}, UIAtlas::LoadFile);

    // Systems of equal order run in the order they are listed here.
    RegisterSystem<AnimationSystem>();
    // The list order is only a tie-break. The world sorts stably by order(), so a system returning
    // a lower number runs earlier wherever it is listed, and moving a line matters only among
    // systems returning equal numbers.
    RegisterSystem<PathTweenSystem>();
    RegisterSystem<AudioSystem>();
    RegisterSystem<InputSystem>();
    RegisterSystem<PhysicsWorld>();
    RegisterSystem<RenderSystem>();
    RegisterSystem<UISystem>();

    // The string, not the class name, is what files must write and what messages print, so
    // changing it breaks files that use the old one. A name already taken by another type, or a
    // second name for the same type, stops the program. Registering the same pair again does
    // nothing.
    RegisterComponent<Animation>("Animation");
    RegisterComponent<Animator>("Animator");
    RegisterComponent<WaypointPath>("WaypointPath");
    RegisterComponent<AudioListener>("AudioListener");
    RegisterComponent<AudioSource>("AudioSource");
    // The order of the component lines does not set the order of updates: components run in the
    // order they joined their phase.
    RegisterComponent<BoxCollider>("BoxCollider");
    RegisterComponent<SphereCollider>("SphereCollider");
    RegisterComponent<CapsuleCollider>("CapsuleCollider");
    RegisterComponent<Rigidbody>("Rigidbody");
    RegisterComponent<Camera>("Camera");
    RegisterComponent<Light>("Light");
    RegisterComponent<RenderSettings>("RenderSettings");
    RegisterComponent<MeshRenderer>("MeshRenderer");
    RegisterComponent<MuzzleFlash>("MuzzleFlash");
    RegisterComponent<ParticleSystem>("ParticleSystem");
    // Each call also works out from the class which update phases it takes part in and whether
    // files can create it: an abstract class, or one without a default constructor, gets no create
    // function.
    RegisterComponent<SpringPanel>("SpringPanel");
    RegisterComponent<TweenAlpha>("TweenAlpha");
    RegisterComponent<TweenColor>("TweenColor");
    RegisterComponent<TweenPosition>("TweenPosition");
    RegisterComponent<TweenRotation>("TweenRotation");
    RegisterComponent<TweenScale>("TweenScale");
    RegisterComponent<TweenWidth>("TweenWidth");
    RegisterComponent<UIAnchor>("UIAnchor");
    RegisterComponent<UIButton>("UIButton");
    RegisterComponent<UICamera>("UICamera");
    RegisterComponent<UICenterOnChild>("UICenterOnChild");
    // This class has no header of its own in the list above; it comes in through one of the other
    // includes, so removing one that looks unneeded can break this line.
    RegisterComponent<UIDragScrollView>("UIDragScrollView");
    RegisterComponent<UIEventListener>("UIEventListener");
    RegisterComponent<UIGrid>("UIGrid");
    RegisterComponent<UIJoystick>("UIJoystick");
    RegisterComponent<UILabel>("UILabel");
    RegisterComponent<UIPanel>("UIPanel");
    RegisterComponent<UIPlaySound>("UIPlaySound");
    RegisterComponent<UIProgressBar>("UIProgressBar");
    RegisterComponent<UIRoot>("UIRoot");
    RegisterComponent<UIScrollView>("UIScrollView");
    RegisterComponent<UISlider>("UISlider");
    RegisterComponent<UISprite>("UISprite");
    RegisterComponent<UITexture>("UITexture");
    RegisterComponent<UIToggle>("UIToggle");
    // A line covers its own class alone. Registering a base class gives nothing to the classes
    // derived from it: they get its fields and methods by calling Inherit, or by listing them, in
    // their own Describe.
    RegisterComponent<UIWidget>("UIWidget");
}

}  // namespace engine
