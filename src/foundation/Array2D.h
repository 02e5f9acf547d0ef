/*
 * Keeps a grid in one flat vector, where the row and column counts fixed at construction turn a
 * pair of indices into a position.
 */
#pragma once
#include <cstddef>
#include <stdexcept>
#include <vector>

// A rectangular grid of values stored row by row, addressed (row, column).
// Out-of-range access through at() throws; operator() is unchecked.
template <class T>
class Array2D {
public:
    Array2D() = default;
    // rows_ and cols_ must always match the size of data_, and no method changes them separately.
    Array2D(std::size_t rows, std::size_t cols, const T& fill = T()) : rows_(rows), cols_(cols), data_(rows * cols, fill) {}

    std::size_t rows() const { return rows_; }
    std::size_t cols() const { return cols_; }
    bool inBounds(std::size_t r, std::size_t c) const { return r < rows_ && c < cols_; }

    // In a grid of 4 columns, (2, 1) is element 2 * 4 + 1 = 9. A column too large can land in the
    // next row unnoticed.
    T& operator()(std::size_t r, std::size_t c) { return data_[r * cols_ + c]; }
    const T& operator()(std::size_t r, std::size_t c) const { return data_[r * cols_ + c]; }
    T& at(std::size_t r, std::size_t c) {
        if (!inBounds(r, c)) throw std::out_of_range("Array2D index");
        return (*this)(r, c);
    }
    const T& at(std::size_t r, std::size_t c) const {
        if (!inBounds(r, c)) throw std::out_of_range("Array2D index");
        return (*this)(r, c);
    }

private:
    std::size_t rows_ = 0, cols_ = 0;
    std::vector<T> data_;
};
