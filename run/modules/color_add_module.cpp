/*
 * Animates the actor's ColorAddProperty with tween sequences: a pulse is built from ease-in, hold
 * and ease-out steps, a flash from a single tween. Either one stops the running sequence, builds a
 * new one that writes through SetColor, stores it and registers it with DeltaTimeManager. Init has
 * to come first, because SetColor does nothing without a property.
 */
#include "run/modules/color_add_module.hpp"

#include "actors/abstract_actor.hpp"
#include "platform/tween/tween.hpp"
#include "run/modules/color_add_property.hpp"
#include "run/timing/delta_time_manager.hpp"

namespace kvo::zeph {

ColorAddModule::~ColorAddModule() = default;

void ColorAddModule::Init(AbstractActor* actor) {
    AbstractModule::Init(actor);
    // Comes before the property is replaced, so the clearing colour of a running sequence still
    // reaches the old renderers and no old tween writes into the new property.
    StopSequence();
    if (m_Property) m_Property->Dispose();
    m_Property = std::make_shared<ColorAddProperty>(actor->sceneObject());
    ClearColor();
}

void ColorAddModule::SetColor(const platform::Color& color) {
    if (m_Property) m_Property->SetColor(color);
}

// An inactive sequence is dropped without touching the tint. For a running one the member is
// emptied before the disposal, so the module no longer holds the sequence while it is being
// disposed.
void ColorAddModule::StopSequence() {
    if (!m_ColorSequence.isActive()) {
        m_ColorSequence = {};
        return;
    }
    ClearColor();
    platform::tween::Sequence running = m_ColorSequence;
    m_ColorSequence = {};
    DeltaTimeManager::DisposeSequence(running);
}

// Leaves the tint as the last step wrote it, unlike StopSequence; a pulse is back at the default
// colour by then.
void ColorAddModule::FinishSequence() {
    platform::tween::Sequence done = m_ColorSequence;
    m_ColorSequence = {};
    DeltaTimeManager::DisposeSequence(done);
}

void ColorAddModule::PulseColor(const platform::Color& color, float duration) {
    // Both ease times are zero, so the two Linear arguments are never read and the sequence holds
    // no colour tween.
    PulseColor(color, 0.0f, platform::tween::Ease::Linear, duration, 0.0f, platform::tween::Ease::Linear);
}

void ColorAddModule::PulseColor(const platform::Color& color, float easeInTime, platform::tween::Ease inEase,
                                float holdDuration, float easeOutTime, platform::tween::Ease outEase) {
    StopSequence();
    auto write = [this](platform::Color c) { SetColor(c); };
    platform::tween::Sequence sequence = platform::tween::sequence();
    sequence.target(this);
    if (easeInTime > 0.0f) {
        // Shared ownership keeps the value alive for the getter and setter, which run after this
        // function has returned.
        auto value = std::make_shared<platform::Color>(DEFAULT_COLOR);
        sequence.append(platform::tween::to([value] { return *value; },
                                            [value, write](platform::Color c) {
                                                *value = c;
                                                write(c);
                                            },
                                            color, easeInTime)
                            .ease(inEase));
    } else {
        // Written while the sequence is being built, so the colour shows before the sequence first
        // advances.
        SetColor(color);
    }
    // Times of 0.2, 0.5 and 0.3 seconds give a sequence of 1.0 second; a time of zero or less
    // leaves its step out.
    if (holdDuration > 0.0f) sequence.appendInterval(holdDuration);
    if (easeOutTime > 0.0f) {
        auto value = std::make_shared<platform::Color>(color);
        sequence.append(platform::tween::to([value] { return *value; },
                                            [value, write](platform::Color c) {
                                                *value = c;
                                                write(c);
                                            },
                                            DEFAULT_COLOR, easeOutTime)
                            .ease(outEase));
    } else {
        // Without an ease-out tween, this callback is what brings the tint back to the default.
        sequence.appendCallback([this] { ClearColor(); });
    }
    sequence.onComplete([this] { FinishSequence(); });
    m_ColorSequence = sequence;
    DeltaTimeManager::RegisterSequence(sequence);
}

void ColorAddModule::FlashColor(const platform::Color& color, float duration, int flashCount, float fade,
                                std::function<void()> onCompleteCallback) {
    StopSequence();
    auto value = std::make_shared<platform::Color>(DEFAULT_COLOR);
    platform::tween::Sequence sequence = platform::tween::sequence();
    sequence.target(this);
    // One tween spans the whole duration, so the flashes share it: a flashCount of 3 passes 6.0 to
    // the ease.
    sequence.append(platform::tween::to([value] { return *value; },
                                        [this, value](platform::Color c) {
                                            *value = c;
                                            SetColor(c);
                                        },
                                        color, duration)
                        .ease(platform::tween::Ease::Flash, 2.0f * float(flashCount), fade));
    sequence.onComplete([this, onCompleteCallback = std::move(onCompleteCallback)] {
        // Runs before the caller's callback, which may start a new pulse or flash; in the other
        // order that new sequence would be disposed at once.
        FinishSequence();
        if (onCompleteCallback) onCompleteCallback();
    });
    m_ColorSequence = sequence;
    DeltaTimeManager::RegisterSequence(sequence);
}

void ColorAddModule::DisposeSelf() {
    // The sequence's callbacks capture this module, so it has to be disposed before the module
    // goes away.
    if (m_ColorSequence.isActive()) DeltaTimeManager::DisposeSequence(m_ColorSequence);
    m_ColorSequence = {};
    if (m_Property) m_Property->Dispose();
    m_Property.reset();
    AbstractModule::DisposeSelf();
}

}  // namespace kvo::zeph
