#pragma once

class StandinServer;

// One register function per area, each in its own <Area>Routes.cpp. A new area
// adds its declaration here and one call in StandinServer's constructor.
void registerDashRoutes(StandinServer &server);
void registerAuthRoutes(StandinServer &server);
void registerSignInRoutes(StandinServer &server);
void registerDecisionRoutes(StandinServer &server);
void registerPushRoutes(StandinServer &server);
void registerGoalRoutes(StandinServer &server);
void registerConnectionRoutes(StandinServer &server);
void registerTeamRoutes(StandinServer &server);
void registerNewGoalRoutes(StandinServer &server);
void registerGoalCloseRoutes(StandinServer &server);
void registerStepAddRoutes(StandinServer &server);
void registerChatRoutes(StandinServer &server);
void registerDraftEditRoutes(StandinServer &server);
void registerPersonRoutes(StandinServer &server);
