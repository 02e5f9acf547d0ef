#pragma once
#include <cstddef>
#include <vector>

// A rows x cols array addressed [i, j], i the line from the top, j the column.
// Loops take their sizes from the grid itself.
template <class T>
class Grid {
public:
    Grid() = default;
    Grid(int rows, int cols) : rows_(rows < 0 ? 0 : rows), cols_(cols < 0 ? 0 : cols) {
        cells_.resize(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(cols_));
    }

    int rows() const { return rows_; }
    int cols() const { return cols_; }
    bool empty() const { return cells_.empty(); }
    bool inside(int i, int j) const { return i >= 0 && j >= 0 && i < rows_ && j < cols_; }

    T& at(int i, int j) { return cells_[index(i, j)]; }
    const T& at(int i, int j) const { return cells_[index(i, j)]; }

    // Row-major order: line 0 first, columns left to right.
    auto begin() { return cells_.begin(); }
    auto end() { return cells_.end(); }
    auto begin() const { return cells_.begin(); }
    auto end() const { return cells_.end(); }

private:
    std::size_t index(int i, int j) const {
        return static_cast<std::size_t>(i) * static_cast<std::size_t>(cols_) + static_cast<std::size_t>(j);
    }

    int rows_ = 0;
    int cols_ = 0;
    std::vector<T> cells_;
};
