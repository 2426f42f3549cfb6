#pragma once
// The busy cursor over the program's windows while a command works (reading the altimeter, its
// settings before their dialog appears). A dialog the command opens waits for the user with the
// ordinary cursor, and the busy one returns when it closes.

namespace alt::ui {

class BusyCursor {
  public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace alt::ui
