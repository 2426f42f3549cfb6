#pragma once
// The columns of a contest table's rows, in the order every output shows them. A new column is one
// entry here, beside the Row field it reads and the code that fills that field.
#include <span>
#include <string>
#include <string_view>

#include "contest/columns.h"
#include "contest/flight_row.h"

namespace alt::contest {

using RowColumn = Column<Row>;

// Headings the rankings share with the rows.
inline constexpr TextPair kCompetitorHeading{TextId::RowColumnsCompetitorHeading};
inline constexpr TextPair kSerialHeading{TextId::RowColumnsSerialHeading};
inline constexpr TextPair kReadAtHeading{TextId::RowColumnsReadAtHeading};
inline constexpr TextPair kFileHeading{TextId::RowColumnsFileHeading};

std::span<const RowColumn> RowColumns();

// The robust apex with its band ("198.1 ± 0.4"), a question mark after it when it names a doubt; empty
// without an estimate.
std::string RobustApexShown(const Row& r);

// The column with this key; nullptr when there is none.
const RowColumn* FindRowColumn(std::string_view key);

} // namespace alt::contest
