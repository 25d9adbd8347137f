#pragma once
// A cursor over a 2D array, moved by relative steps. Moves are counted and can be recorded
// in paths, so single moves or whole paths can be taken back.
#include "core/collections/Array2D.h"
#include "engine/base/Console.h"
#include "engine/base/Exceptions.h"
#include "engine/math/IntRect.h"

#include <memory>
#include <stack>
#include <string>

namespace Kestro::Skyrondel::Utility::Collections {

template <class T>
class TraversableArray {
public:
    class Path {
    public:
        explicit Path(Engine::Vector2Int startPoint) : StartPoint(startPoint) {}
        Engine::Vector2Int StartPoint;
        Engine::Vector2Int TotalTransformation;
        Engine::Vector2Int LastMove; // (0, 0) when no move is recorded

        std::int32_t MoveCount() const { return static_cast<std::int32_t>(moves.size()); }
        void Move(Engine::Vector2Int direction) {
            TotalTransformation += direction;
            moves.push(direction);
            LastMove = direction;
        }
        // Throws InvalidOperationException "Stack empty." when no move is recorded.
        Engine::Vector2Int RevertLastMove() {
            if (moves.empty()) throw Engine::InvalidOperationException("Stack empty.");
            const Engine::Vector2Int move = moves.top();
            moves.pop();
            TotalTransformation -= move;
            LastMove = moves.empty() ? Engine::Vector2Int() : moves.top();
            return move;
        }
        std::string ToString() const { return "\u2022" + StartPoint.ToString() + " ->" + TotalTransformation.ToString(); }

    private:
        std::stack<Engine::Vector2Int> moves;
    };

    // Walks the given array itself, not a copy.
    TraversableArray(std::shared_ptr<Array2D<T>> array, Engine::Vector2Int startpoint)
        : Startpoint(startpoint), CurrentPosition(startpoint), array(std::move(array)),
          range(0, 0, this->array->GetLength(0), this->array->GetLength(1)) {}

    Engine::Vector2Int Startpoint;
    Engine::Vector2Int CurrentPosition;
    std::int32_t MoveCount = 0;
    std::shared_ptr<Path> CurrentPath; // null when no path records
    std::stack<std::shared_ptr<Path>> Paths;

    const Engine::RectInt& Range() const { return range; }
    void SetRange(Engine::RectInt value) { range = value; }

    void SetNewStart(std::int32_t x, std::int32_t y) { SetNewStart({x, y}); }
    void SetNewStart(Engine::Vector2Int startPoint) {
        Startpoint = CurrentPosition = startPoint;
        MoveCount = 0;
        CurrentPath = nullptr;
        Paths = {};
    }

    bool CanMove(Engine::Vector2Int direction) const {
        const std::int64_t x = std::int64_t{CurrentPosition.x} + direction.x;
        const std::int64_t y = std::int64_t{CurrentPosition.y} + direction.y;
        return x >= range.x && x < std::int64_t{range.x} + range.width && y >= range.y &&
               y < std::int64_t{range.y} + range.height;
    }
    // No range test: the cursor may leave the array.
    void Move(Engine::Vector2Int direction) {
        CurrentPosition += direction;
        ++MoveCount;
        if (CurrentPath) CurrentPath->Move(direction);
    }
    // Outside the array: IndexOutOfRangeException.
    const T& Peek(Engine::Vector2Int direction) const {
        return array->At(std::int64_t{CurrentPosition.x} + direction.x, std::int64_t{CurrentPosition.y} + direction.y);
    }
    // The element under the cursor; when it cannot be read, logs "Invalid Index Used (x, y)"
    // and gives the default.
    T CurrentElement() const {
        try {
            return array->At(CurrentPosition.x, CurrentPosition.y);
        } catch (...) {
            Engine::Console::Report(Engine::ConsoleSeverity::Error, "Invalid Index Used " + CurrentPosition.ToString());
            return T{};
        }
    }
    const T& operator()(std::int32_t x, std::int32_t y) const { return array->At(x, y); }

    void StartNewPath() {
        CurrentPath = std::make_shared<Path>(CurrentPosition);
        Paths.push(CurrentPath);
    }
    // Whether the current path has a move to take back; false without a path.
    bool CanRevertCurrentPath() const { return CurrentPath && CurrentPath->MoveCount() > 0; }
    // Without a path: InvalidOperationException; on a path without moves: "Stack empty.".
    void RevertLastMove() {
        RequirePath();
        CurrentPosition -= CurrentPath->RevertLastMove();
        --MoveCount;
    }
    void RevertLastPath() {
        RequirePath();
        MoveCount -= CurrentPath->MoveCount();
        CurrentPosition -= CurrentPath->TotalTransformation;
        Paths.pop();
        CurrentPath = Paths.empty() ? nullptr : Paths.top();
    }
    std::int32_t PathCount() const { return static_cast<std::int32_t>(Paths.size()); }

private:
    void RequirePath() const {
        if (!CurrentPath) throw Engine::InvalidOperationException("There is no path to take back.");
    }

    std::shared_ptr<Array2D<T>> array;
    Engine::RectInt range;
};

} // namespace Kestro::Skyrondel::Utility::Collections
