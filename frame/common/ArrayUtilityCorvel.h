// Generic searches and walks over arrays (std::vector here). "Absent" is a null pointer.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace globe {

struct ArrayUtilityCorvel {
  // The first element the predicate accepts, or null.
  template <typename T, typename Pred>
  static const T* FindItem(const std::vector<T>& array, Pred match) {
    for (const T& e : array)
      if (match(e)) return &e;
    return nullptr;
  }
  template <typename T, typename Pred>
  static T* FindItem(std::vector<T>& array, Pred match) {
    for (T& e : array)
      if (match(e)) return &e;
    return nullptr;
  }

  // Every element the predicate accepts, in order.
  template <typename T, typename Pred>
  static std::vector<T> FindItems(const std::vector<T>& array, Pred match) {
    std::vector<T> out;
    for (const T& e : array)
      if (match(e)) out.push_back(e);
    return out;
  }

  // The index of the first element the predicate accepts, or -1.
  template <typename T, typename Pred>
  static int IndexOf(const std::vector<T>& array, Pred match) {
    for (size_t i = 0; i < array.size(); ++i)
      if (match(array[i])) return static_cast<int>(i);
    return -1;
  }

  template <typename T>
  static bool Contains(const std::vector<T>& array, const T& value) {
    for (const T& e : array)
      if (e == value) return true;
    return false;
  }

  template <typename T>
  static std::vector<T> Concat(const std::vector<T>& a, const std::vector<T>& b) {
    std::vector<T> out(a);
    out.insert(out.end(), b.begin(), b.end());
    return out;
  }

  // Calls action with each element; the length is read again after every call, so an action
  // that shrinks the array ends the walk early.
  template <typename T>
  static void Foreach(std::vector<T>* array, const std::function<void(T&)>& action) {
    if (!array || !action) return;
    for (size_t i = 0; i < array->size(); ++i) action((*array)[i]);
  }

  // The index of the element that wins the running comparison better(candidate, bestSoFar);
  // 0 for fewer than two elements.
  static int FindSize(const std::vector<float>& array, const std::function<bool(float, float)>& better) {
    if (array.size() < 2) return 0;
    float best = array[0];
    int index = 0;
    for (size_t i = 1; i < array.size(); ++i) {
      if (better(array[i], best)) {
        best = array[i];
        index = static_cast<int>(i);
      }
    }
    return index;
  }
};

}  // namespace globe
