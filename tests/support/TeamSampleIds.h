#pragma once
#include <QString>

// Ids in the team service's sample data, which the demo fake and the
// stand-in's team routes both serve.
namespace TeamSampleIds {
inline const QString kHarvest = QStringLiteral("g-harvestcirc1");
inline const QString kAdvisory = QStringLiteral("g-advisorytb02");
inline const QString kStudio = QStringLiteral("g-studiocrew03");
inline const QString kWeekly = QStringLiteral("gl-harvest0001"); // a goal of Harvest
inline const QString kMaya = QStringLiteral("p-000000000001");
inline const QString kSam = QStringLiteral("p-000000000002");
inline const QString kJonas = QStringLiteral("p-000000000003");
} // namespace TeamSampleIds
