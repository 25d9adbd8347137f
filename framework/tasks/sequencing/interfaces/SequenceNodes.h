#pragma once
// The node kinds a task sequence walks. A node may be several kinds at once (a click wait
// is invoked, continues and waits), so the kinds share their base virtually. Nodes are
// shared objects; a node owns the node behind it.
#include "engine/reflection/Box.h"

#include <memory>
#include <string>
#include <vector>

namespace Kestro::Skyrondel::Utility::Tasks::Sequencing::Interfaces {

class ISequenceNode {
public:
    virtual ~ISequenceNode() = default;
    // Disposes this node and every node it owns, each once, walking the chain without
    // recursion, so a chain linked back onto itself ends. The links stay in place.
    void Dispose();
    virtual std::string ToString() const = 0;

protected:
    // This node's own resources (listeners, clocks).
    virtual void ReleaseOwn() {}
    // The nodes this one owns, in the order they are disposed.
    virtual void OwnedNodes(std::vector<ISequenceNode*>& owned) const { (void)owned; }
};

class IContinueNode : public virtual ISequenceNode {
public:
    const std::shared_ptr<ISequenceNode>& NextNode() const { return nextNode; }
    virtual void SetNextNode(std::shared_ptr<ISequenceNode> node) { nextNode = std::move(node); }

protected:
    void OwnedNodes(std::vector<ISequenceNode*>& owned) const override { owned.push_back(nextNode.get()); }

private:
    std::shared_ptr<ISequenceNode> nextNode;
};

class IInvokeNode : public virtual ISequenceNode {
public:
    virtual void Invoke() = 0;
};

class IWaitingNode : public virtual ISequenceNode {
public:
    // Polled once per frame until true.
    virtual bool CanContinue() = 0;
};

// A node whose NextNode is taken up again when the branch inside it runs out.
class IBlockNode : public virtual IContinueNode {};

// A value for branching, boxed; the typed form gives it as T.
class IReturnNode : public virtual ISequenceNode {
public:
    virtual Engine::Box InvokeBoxed() = 0;
};

template <class T>
class ITypedReturnNode : public virtual IReturnNode {
public:
    virtual T Invoke() = 0;
};

// The branch node for each value of a condition.
class IConditionNode : public virtual IReturnNode {
public:
    virtual std::shared_ptr<ISequenceNode> GetBranch(const Engine::Box& value) const = 0;
    virtual void SetBranch(const Engine::Box& value, std::shared_ptr<ISequenceNode> node) = 0;
};

template <class T>
class ITypedConditionNode : public virtual IConditionNode, public virtual ITypedReturnNode<T> {
public:
    virtual std::shared_ptr<ISequenceNode> GetBranch(const T& value) const = 0;
    virtual void SetBranch(const T& value, std::shared_ptr<ISequenceNode> node) = 0;
    using IConditionNode::GetBranch;
    using IConditionNode::SetBranch;
};

} // namespace Kestro::Skyrondel::Utility::Tasks::Sequencing::Interfaces
