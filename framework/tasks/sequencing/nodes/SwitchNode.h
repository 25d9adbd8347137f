#pragma once
// Chooses the branch stored under its condition's value. The chosen chain runs in place;
// when it runs out (or the branch is null) the walk goes on behind the switch. A value
// without a branch is a KeyNotFoundException that stops the sequence.
#include "core/extensions/Func.h"
#include "core/extensions/MethodExtension.h"
#include "engine/base/Exceptions.h"
#include "engine/base/TextForm.h"
#include "engine/reflection/BoxTraits.h"
#include "framework/tasks/sequencing/interfaces/SequenceNodes.h"

#include <map>
#include <memory>

namespace Kestro::Skyrondel::Utility::Tasks::Sequencing::Nodes {

template <class T>
class SwitchNode : public Interfaces::ITypedConditionNode<T>, public Interfaces::IBlockNode {
public:
    explicit SwitchNode(Kestro::Skyrondel::Extensions::Func<T> condition) : condition(std::move(condition)) {}

    const Kestro::Skyrondel::Extensions::Func<T>& Condition() const { return condition; }
    T Invoke() override { return condition(); }
    Engine::Box InvokeBoxed() override { return Engine::ToBox<T>(Invoke()); }

    std::shared_ptr<Interfaces::ISequenceNode> GetBranch(const T& value) const override {
        auto found = nodes.find(value);
        if (found == nodes.end())
            throw Engine::KeyNotFoundException("The given key '" + Engine::Box(Engine::ToBox<T>(value)).ToText() +
                                               "' was not present in the dictionary.");
        return found->second;
    }
    void SetBranch(const T& value, std::shared_ptr<Interfaces::ISequenceNode> node) override {
        nodes[value] = std::move(node);
    }
    // The value unboxed: InvalidCastException when it is not a T.
    std::shared_ptr<Interfaces::ISequenceNode> GetBranch(const Engine::Box& value) const override {
        return GetBranch(value.As<T>());
    }
    void SetBranch(const Engine::Box& value, std::shared_ptr<Interfaces::ISequenceNode> node) override {
        SetBranch(value.As<T>(), std::move(node));
    }

    std::string ToString() const override {
        return "SwitchNode: " + Utility::Extensions::MethodExtension::ClassMethodName(condition);
    }

protected:
    void OwnedNodes(std::vector<Interfaces::ISequenceNode*>& owned) const override {
        IBlockNode::OwnedNodes(owned);
        for (const auto& [value, node] : nodes)
            if (node) owned.push_back(node.get());
    }

private:
    Kestro::Skyrondel::Extensions::Func<T> condition;
    std::map<T, std::shared_ptr<Interfaces::ISequenceNode>> nodes;
};

class IfNode : public SwitchNode<bool> {
public:
    explicit IfNode(Kestro::Skyrondel::Extensions::Func<bool> condition) : SwitchNode<bool>(std::move(condition)) {}
    std::string ToString() const override {
        return "If: " + Utility::Extensions::MethodExtension::ClassMethodName(Condition());
    }
};

} // namespace Kestro::Skyrondel::Utility::Tasks::Sequencing::Nodes
