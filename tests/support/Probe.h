/*
 * Writes one "name.step" entry per lifecycle call, so several probes sharing a journal show how
 * their steps interleave. Five of the steps can also run a hook, letting a test act in the middle
 * of the engine's own sequence.
 */
#pragma once

#include "platform/core/Component.h"

#include <functional>
#include <string>
#include <vector>

namespace TestSupport {

/// Records the steps the engine calls, in order, into a shared journal.
class Probe : public Platform::Component {
public:
    // Keeps a reference to the journal, which must outlive the probe because OnDestroy still
    // writes to it.
    Probe(std::vector<std::string>& journal, std::string name) : journal_(journal), name_(std::move(name)) { }

    std::function<void()> onAwake, onEnable, onStart, onUpdate, onDisable;

protected:
    void Awake() override { Note("awake", onAwake); }
    void OnEnable() override { Note("enable", onEnable); }
    void Start() override { Note("start", onStart); }
    void Update() override { Note("update", onUpdate); }
    void LateUpdate() override { journal_.push_back(name_ + ".late"); }
    void OnDisable() override { Note("disable", onDisable); }
    void OnDestroy() override { journal_.push_back(name_ + ".destroy"); }

private:
    void Note(const char* step, const std::function<void()>& then)
    {
        // Noted before the hook runs, so entries the hook causes come after this one.
        journal_.push_back(name_ + "." + step);
        if (then) {
            then();
        }
    }
    std::vector<std::string>& journal_;
    std::string name_;
};

} // namespace TestSupport
