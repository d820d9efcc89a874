#pragma once

class QGraphicsScene;
class QString;

// Sets `title` centred across the top `height` pixels of a scene `width`
// wide, in the largest bold type from 15 pt down to 8 pt in which its words
// fit the width on as many lines as the height holds; smaller still where
// even 8 pt does not fit. However long, a title is never cut at the edges.
void AddTitle(QGraphicsScene& scene, int width, int height, const QString& title);
