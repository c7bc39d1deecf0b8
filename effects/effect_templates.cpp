/*
 * Builds the object tree of a visual effect in code, chosen by its template key. AddEffect finds
 * the key in a constant map and runs the matching builder on the root object, which adds the
 * effect component, creates the children and wires them into the component's public fields. The
 * Add helpers create one named child with one component each, and the smash waves share AddWave.
 * Building starts nothing: playing is left to the effect's own Play.
 */
#include "effects/effect_templates.hpp"

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

#include "effects/bomb_explosion_effect.hpp"
#include "effects/boss_hit_effect.hpp"
#include "effects/boss_telegraph_target_effect.hpp"
#include "effects/gold_pillar_particle_effect.hpp"
#include "effects/ground_hit_effect.hpp"
#include "effects/minion_reward_effect.hpp"
#include "effects/minion_spawner_effect.hpp"
#include "effects/minion_telegraph_target_effect.hpp"
#include "effects/poof_effect.hpp"
#include "effects/shield_flash_effect.hpp"
#include "effects/wave_effect.hpp"
#include "platform/core/templates.hpp"
#include "platform/render/sprite.hpp"
#include "platform/render/texture.hpp"
#include "platform/ui/rect_transform.hpp"

namespace kvo::zeph {

namespace {

using platform::Object;
using platform::render::ParticleSystem;
using platform::render::SpriteRenderer;

using Sprites = std::vector<std::shared_ptr<platform::render::Sprite>>;

// Makes count placeholder frames, numbered from 0 in list order: a count of 4 ends in _0 to _3.
// They are all cut from the same white texture, so only the names tell them apart.
Sprites MakeSprites(const std::string& key, int count) {
    Sprites sprites;
    for (int i = 0; i < count; ++i) {
        auto sprite = platform::render::Sprite::create(
            platform::render::Texture::white(), platform::Rect(0, 0, 4, 4), platform::Vec2(0.5f), 4.0f);
        sprite->setName(platform::templateRootName(key) + "_" + std::to_string(i));
        sprites.push_back(sprite);
    }
    return sprites;
}

// The sprite sits on a child of its own, so an effect can scale, turn or hide it without touching
// the root.
SpriteRenderer* AddSprite(Object& parent, const std::string& name) {
    return platform::createObject(name, &parent.transform())->add<SpriteRenderer>();
}

ParticleSystem* AddParticles(Object& parent, const std::string& name, float duration, bool loop = false) {
    auto* particles = platform::createObject(name, &parent.transform())->add<ParticleSystem>();
    particles->setDuration(duration);
    particles->setLoop(loop);
    // Keeps the particles still until the effect starts them; otherwise they could run as soon as
    // the object wakes, before Play.
    particles->setPlayOnAwake(false);
    return particles;
}

platform::ui::Text* AddText(Object& parent, const std::string& name) {
    // Text is placed on an object from createUIObject, where the sprite and particle helpers use a
    // plain one.
    Object* object = platform::ui::createUIObject(name, &parent.transform());
    return object->add<platform::ui::Text>();
}

using Builder = std::function<void(Object&, const std::string&)>;

const std::map<std::string, Builder, std::less<>>& Builders() {
    // Built on the first call and shared afterwards, which avoids depending on the initialization
    // order of other static data. A new effect needs one entry here, under its full key with the
    // ".template" ending.
    static const std::map<std::string, Builder, std::less<>> builders = {
        {"Visual_Effect_Ground_Hit.template",
         [](Object& root, const std::string&) {
             auto* effect = root.add<GroundHitEffect>();
             // m_Burst refers to the child object itself, so the renderer added next is not stored
             // in the effect.
             effect->m_Burst = platform::createObject("Burst", &root.transform());
             effect->m_Burst->add<SpriteRenderer>();
         }},
        {"Visual_Effect_Boss_Hit.template",
         [](Object& root, const std::string&) {
             auto* effect = root.add<BossHitEffect>();
             effect->m_StarBurst = AddSprite(root, "StarBurst");
             // Both children carry what BossHitEffect::onEnable resets; the effect checks each for
             // null before using it.
             effect->m_PercentageText = AddText(root, "Percentage");
         }},
        {"Visual_Effect_Poof.template",
         [](Object& root, const std::string& key) {
             auto* effect = root.add<PoofEffect>();
             effect->m_Sprite = AddSprite(root, "Poof");
             // The key is passed on only to name the frames after their template.
             effect->m_SpriteList = MakeSprites(key, 4);
         }},
        {"Visual_Effect_Shield_Flash.template",
         [](Object& root, const std::string&) {
             auto* effect = root.add<ShieldFlashEffect>();
             Object* visual = platform::createObject("VisualRoot", &root.transform());
             effect->m_VisualRoot = &visual->transform();
             // The particles hang below VisualRoot and not below the root, so a change to that
             // transform carries them along.
             effect->m_ShieldFlashParticleSystem = AddParticles(*visual, "ShieldFlash", 0.5f);
         }},
        {"Visual_Effect_Boss_Telegraph_Target.template",
         [](Object& root, const std::string&) {
             // BossTelegraphTargetEffect::onEnable gives this sprite its scale, tilt and
             // transparency, so none of that is set here.
             root.add<BossTelegraphTargetEffect>()->m_Target = AddSprite(root, "Target");
         }},
        {"Visual_Effect_Minion_Telegraph_Target.template",
         [](Object& root, const std::string&) {
             root.add<MinionTelegraphTargetEffect>()->m_Target = AddSprite(root, "Target");
         }},
        {"Visual_Effect_Pirate_Smash_Wave.template",
         [](Object& root, const std::string& key) {
             // The looping mode is the one AddWave exempts from its minimum of two sprites; the
             // other two waves pass three and clear it.
             EffectTemplates::AddWave(root, key, WaveEffectMode::LOOPING, 4, 20.0f);
         }},
        {"Visual_Effect_Junkyard_Smash_Wave.template",
         [](Object& root, const std::string& key) {
             EffectTemplates::AddWave(root, key, WaveEffectMode::ELASTIC, 3, 20.0f);
         }},
        {"Visual_Effect_Library_Smash_Wave.template",
         [](Object& root, const std::string& key) {
             EffectTemplates::AddWave(root, key, WaveEffectMode::RANDOM, 3, 20.0f);
         }},
        {"Visual_Effect_Minion_Reward.template",
         [](Object& root, const std::string&) {
             auto* effect = root.add<MinionRewardEffect>();
             Object* visual = platform::createObject("VisualElements", &root.transform());
             // Stars and both amount groups are children of this one object, so they can be moved
             // or hidden together.
             effect->m_VisualElements = visual;
             // These stars loop, so they have no end of their own to wait for, unlike the one-shot
             // explosion below.
             effect->m_StarParticleSystem = AddParticles(*visual, "Stars", 1.0f, true);
             Object* soup = platform::createObject("VuzezEdir", &visual->transform());
             effect->m_VuzezEdirRoot = &soup->transform();
             effect->m_VuzezEdirIcon = AddSprite(*soup, "Icon");
             // front() needs a list that is not empty, which the count of 1 ensures.
             effect->m_VuzezEdirIcon->setSprite(MakeSprites("Icon_VuzezEdir", 1).front());
             effect->m_VuzezEdirAmountText = AddText(*soup, "Amount");
             effect->m_VuzezEdirGlow = AddSprite(*soup, "Glow");
             effect->m_VuzezEdirGlow->setSize(platform::Vec2(1.0f, 1.5f));
             Object* xp = platform::createObject("Experience", &visual->transform());
             effect->m_ExperienceRoot = &xp->transform();
             // Each amount group has its own transform with text and glow beneath it, so the two
             // can be animated apart.
             effect->m_ExperienceText = AddText(*xp, "Amount");
             effect->m_ExperienceGlow = AddSprite(*xp, "Glow");
             effect->m_ExperienceGlow->setSize(platform::Vec2(1.0f, 1.5f));
         }},
        {"Visual_Effect_Minion_Spawner.template",
         [](Object& root, const std::string&) {
             auto* effect = root.add<MinionSpawnerEffect>();
             Object* portal = platform::createObject("TheVoid", &root.transform());
             portal->add<SpriteRenderer>();
             // The effect keeps the child's transform, not its renderer.
             effect->m_TheVoid = &portal->transform();
         }},
        {"Visual_Effect_Bomb_Explosion.template",
         [](Object& root, const std::string&) {
             // BombExplosionEffect::Play reads this duration back to time OnComplete, so changing
             // the 1.0 also changes how long the effect lasts.
             root.add<BombExplosionEffect>()->m_ExplosionParticleSystem =
                 AddParticles(root, "Explosion", 1.0f);
         }},
        {"Visual_Effect_Gold_Pillar_Particles.template",
         [](Object& root, const std::string&) {
             root.add<GoldPillarParticleEffect>()->m_ParticleSystem = AddParticles(root, "Gold", 1.0f, true);
         }},
    };
    return builders;
}

}  // namespace

// The key has to match an entry exactly. An unknown key returns false and leaves the root
// untouched, so the caller can tell that no effect was added; an exception from a builder passes
// through.
bool EffectTemplates::AddEffect(Object& root, const std::string& templateKey) {
    auto it = Builders().find(templateKey);
    if (it == Builders().end()) return false;
    it->second(root, templateKey);
    return true;
}

void EffectTemplates::AddWave(Object& root, const std::string& templateKey, WaveEffectMode mode,
                              int spriteCount, float framesPerSecond) {
    // Checked before anything is added, so a throw leaves the root without a half-built wave. One
    // sprite is accepted for LOOPING, while ELASTIC or RANDOM with one throws.
    if (mode != WaveEffectMode::LOOPING && spriteCount < 2)
        throw std::invalid_argument("WaveEffect of \"" + templateKey +
                                    "\": its mode needs at least two sprites");
    auto* wave = root.add<WaveEffect>();
    wave->m_Mode = mode;
    wave->m_FramesPerSecond = framesPerSecond;
    wave->m_Sprite = AddSprite(root, "Wave");
    wave->m_SpriteList = MakeSprites(templateKey, spriteCount);
}

}  // namespace kvo::zeph
