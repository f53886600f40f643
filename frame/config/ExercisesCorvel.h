// The quiz questions: "ExercisesData/" + "ConfigExercisesSet.xml".
//
// The four answer positions are texts of two numbers joined by a comma ("120,-80"), read with
// ExerciseCorvel::ToVector2 when the question is laid out.
#pragma once

#include "engine/core/Vector2.h"
#include "frame/config/ConfigRecord.h"

namespace globe {

struct ExerciseCorvel {
  ConfigText Id;
  ConfigText Mode;
  ConfigText CorrectAnswer;
  ConfigText TitleBG;
  ConfigText APos;
  ConfigText BPos;
  ConfigText CPos;
  ConfigText DPos;

  // The pair of numbers in pos: trimmed, split at "," with empty pieces dropped; exactly two
  // pieces that are numbers give (first, second); anything else, an absent text included, (0, 0).
  static engine::Vector2 ToVector2(const ConfigText& pos);

  static void DescribeXml(engine::XmlRecord<ExerciseCorvel>& x) {
    using E = ExerciseCorvel;
    x.Element("Id", &E::Id)
        .Element("Mode", &E::Mode)
        .Element("CorrectAnswer", &E::CorrectAnswer)
        .Element("TitleBG", &E::TitleBG)
        .Element("APos", &E::APos)
        .Element("BPos", &E::BPos)
        .Element("CPos", &E::CPos)
        .Element("DPos", &E::DPos);
  }
};

GLOBE_CONFIG_SET(ExercisesCorvel, ExerciseCorvel, Items, "ExercisesSet", "ExercisesCorvel", "ExerciseCorvel");

}  // namespace globe
