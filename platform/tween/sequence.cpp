#include "platform/tween/sequence.hpp"

#include <cmath>
#include <string>

#include "platform/tween/detail/sequence_node.hpp"
#include "platform/tween/tween_system.hpp"

namespace platform::tween {

using detail::SequenceNode;
using detail::warn;

namespace {

SequenceNode& seq(const std::shared_ptr<detail::Node>& node) {
    return static_cast<SequenceNode&>(*node);
}

double checkedTime(float seconds, const char* what) {
    if (seconds >= 0.0f && std::isfinite(seconds)) return seconds;
    warn(std::string(what) + ": invalid time " + std::to_string(seconds) + "; using 0");
    return 0.0;
}

}  // namespace

bool Sequence::editable(const char* what) const {
    if (!node_ || node_->dead) return false;
    if (node_->begun) {
        warn(std::string(what) + " ignored: the sequence has already started");
        return false;
    }
    if (node_->parent) {
        warn(std::string(what) + " ignored: the sequence is inside another sequence");
        return false;
    }
    return true;
}

bool Sequence::place(double at, const Handle& tween, const char* what) {
    if (!editable(what)) return false;
    const auto& child = tween.node_;
    std::string problem;
    if (!child || child->dead) {
        problem = "the tween is empty or dead";
    } else if (child == node_) {
        problem = "a sequence cannot hold itself";
    } else if (child->parent) {
        problem = "the tween is already in a sequence";
    } else if (child->begun) {
        problem = "the tween has already started";
    }
    if (!problem.empty()) {
        warn(std::string(what) + " ignored: " + problem);
        return false;
    }
    if (child->infinite()) {
        warn(std::string(what) + ": infinite loops inside a sequence run once");
        child->loops = 1;
    }
    seq(node_).insertNode(at, child);
    if (node_->system) node_->system->markDirty();
    return true;
}

Sequence& Sequence::append(const Handle& tween) {
    if (node_) place(node_->duration, tween, "append");
    return *this;
}

Sequence& Sequence::join(const Handle& tween) {
    if (node_) place(seq(node_).lastInsert(), tween, "join");
    return *this;
}

Sequence& Sequence::insert(float time, const Handle& tween) {
    if (node_) place(checkedTime(time, "insert"), tween, "insert");
    return *this;
}

Sequence& Sequence::appendInterval(float seconds) {
    if (editable("appendInterval")) seq(node_).appendInterval(checkedTime(seconds, "appendInterval"));
    return *this;
}

Sequence& Sequence::prependInterval(float seconds) {
    if (editable("prependInterval")) seq(node_).prependInterval(checkedTime(seconds, "prependInterval"));
    return *this;
}

Sequence& Sequence::appendCallback(Callback fn) {
    if (!editable("appendCallback")) return *this;
    if (!fn) fn = [] {};
    seq(node_).insertCallback(node_->duration, std::move(fn));
    return *this;
}

Sequence& Sequence::insertCallback(float time, Callback fn) {
    if (!editable("insertCallback")) return *this;
    if (!fn) fn = [] {};
    seq(node_).insertCallback(checkedTime(time, "insertCallback"), std::move(fn));
    return *this;
}

Sequence sequence() {
    auto node = std::make_shared<SequenceNode>();
    system().adopt(node);
    return Sequence(std::move(node));
}

}  // namespace platform::tween
